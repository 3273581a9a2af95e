'use strict';
// The page's side of the planner: it hands each field to the module, the
// same C++ that the console program runs, and shows what comes back. No rule
// and no text of the planner is written here.

const moduleBase64 = '{{module}}';
const entryWhole = -1;
const fieldNames = ['a', 'b', 'c', 'powder', 'gold'];

const byId = (id) => document.getElementById(id);
const form = byId('planner');
const results = byId('results');
const modeInputs = [byId('mode-0'), byId('mode-1')];
const fields = fieldNames.map((name) => ({ name, input: byId(name), error: byId(`${name}-error`) }));
const lines = [0, 1, 2, 3, 4].map((i) => byId(`line-${i}`));
const afterPlan = byId('after-plan');
const afterPlanLines = [0, 1, 2, 3, 4, 5, 6, 7].map((i) => byId(`after-${i}`));
const bestPlan = byId('best-plan');
const bestAdvice = byId('best-advice');
const bestLines = byId('best-lines');
const bestPlanLines = [0, 1, 2, 3, 4].map((i) => byId(`best-${i}`));
const linesWithoutPlan = lines.map((line) => line.textContent);
const copyButton = byId('copy');
const copyStatus = byId('copy-status');
// Buttons that act on a plan; the hosted app's share button is one of them.
const planButtons = [copyButton, byId('share')].filter(Boolean);

// What the device remembers of the answers. The hosted app fills these in
// (keep_answers.js); the one-file page keeps nothing.
const keeper = { remembered: () => '', remember() {} };

let exports;
let shownBlock = '';
const decoder = new TextDecoder();

function textAt(length) {
  return decoder.decode(new Uint8Array(exports.memory.buffer, exports.veldarin_text(), length));
}

// The entry goes in as the UTF-16 code units the field holds; the module
// sees the whole length, so an over-long entry is refused as too long.
function parse(value) {
  const capacity = exports.veldarin_entry_capacity();
  const units = new Uint16Array(exports.memory.buffer, exports.veldarin_entry_units(), capacity);
  const count = Math.min(value.length, capacity);
  for (let i = 0; i < count; i += 1) {
    units[i] = value.charCodeAt(i);
  }
  const answer = exports.veldarin_parse_entry(value.length);
  if (answer === entryWhole) {
    return { value: exports.veldarin_entry_value() };
  }
  return { reason: textAt(exports.veldarin_refusal_text(answer)) };
}

function showRefusal(field, reason) {
  field.error.textContent = reason;
  field.error.hidden = false;
  field.input.setAttribute('aria-invalid', 'true');
  field.input.setAttribute('aria-describedby', field.error.id);
}

function clearRefusal(field) {
  field.error.textContent = '';
  field.error.hidden = true;
  field.input.removeAttribute('aria-invalid');
  field.input.removeAttribute('aria-describedby');
}

function chosenMode() {
  return modeInputs.findIndex((input) => input.checked);
}

// The address follows the answers, but not at every keystroke: browsers
// ignore an address changed too often, so it is written once typing pauses.
const fragmentDelay = 100;
let fragmentTimer;

// The answers as the address's fragment holds them, without its '#'.
function answersFragment() {
  const parts = [];
  const mode = chosenMode();
  if (mode >= 0) {
    parts.push(`mode=${mode}`);
  }
  for (const field of fields) {
    if (field.input.value !== '') {
      parts.push(`${field.name}=${encodeURIComponent(field.input.value)}`);
    }
  }
  return parts.join('&');
}

// What the player changed is remembered too; an address opened is not.
function writeFragment(byPlayer) {
  const answers = answersFragment();
  try {
    history.replaceState(null, '', answers === '' ? location.pathname + location.search : `#${answers}`);
  } catch {
    // An address the browser will not take (far too long, say) stays as it was.
  }
  if (byPlayer) {
    keeper.remember(answers);
  }
}

// What the module says of the best plan the stock allows: nothing (a stock
// is negative), the advice alone (the plan is the best), or the advice and
// the better plan's five lines.
function showBestPlan(text) {
  const [advice = '', ...planLines] = text.split('\n').slice(0, -1);
  bestAdvice.textContent = advice;
  bestLines.hidden = planLines.length === 0;
  planLines.forEach((line, i) => {
    bestPlanLines[i].textContent = line;
  });
}

// Every field through the parser, then the plan if every answer is a whole
// number; otherwise no plan at all, never the last one.
function update(byPlayer) {
  const values = [];
  for (const field of fields) {
    const value = field.input.value;
    if (value === '') {
      clearRefusal(field);
      continue;
    }
    const parsed = parse(value);
    if (parsed.reason === undefined) {
      clearRefusal(field);
      values.push(parsed.value);
    } else {
      showRefusal(field, parsed.reason);
    }
  }
  const mode = chosenMode();
  if (mode >= 0 && values.length === fields.length) {
    shownBlock = textAt(exports.veldarin_plan(BigInt(mode), ...values));
    shownBlock.split('\n').slice(1, 6).forEach((text, i) => {
      lines[i].textContent = text;
    });
    textAt(exports.veldarin_after_plan(BigInt(mode), ...values.slice(0, 4))).split('\n').slice(0, 8)
      .forEach((text, i) => {
        afterPlanLines[i].textContent = text;
      });
    showBestPlan(textAt(exports.veldarin_best_plan(BigInt(mode), ...values)));
  } else {
    shownBlock = '';
    linesWithoutPlan.forEach((text, i) => {
      lines[i].textContent = text;
    });
  }
  bestPlan.hidden = shownBlock === '' || bestAdvice.textContent === '';
  afterPlan.hidden = shownBlock === '';
  planButtons.forEach((button) => {
    button.disabled = shownBlock === '';
  });
  copyStatus.textContent = '';
  clearTimeout(fragmentTimer);
  fragmentTimer = setTimeout(writeFragment, fragmentDelay, byPlayer);
}

// The answers in the address's fragment, each read as if typed: a refused
// one is shown with its reason, a missing one leaves its field empty.
function readFragment(fragment) {
  // Any string makes a parameter list, however malformed.
  const answers = new URLSearchParams(fragment.slice(1));
  const mode = answers.get('mode');
  const parsedMode = mode === null ? {} : parse(mode);
  modeInputs.forEach((input) => {
    input.checked = false;
  });
  if (parsedMode.value !== undefined) {
    modeInputs[parsedMode.value === 0n ? 0 : 1].checked = true;
  }
  for (const field of fields) {
    field.input.value = answers.get(field.name) ?? '';
  }
  update(false);
}

// Every answer emptied, the address the page's own and nothing remembered,
// at once; the player starts again at the recipe.
function startOver() {
  readFragment('');
  clearTimeout(fragmentTimer);
  writeFragment(true);
  modeInputs[0].focus({ focusVisible: true });
}

// Enter answers a question and goes on to the next, as the console does,
// but not the Enter that ends an IME's composition: flagged as composing, or
// in Safari, which ends the composition first, sent with the key code 229.
// The focus ring is asked for: WebKit shows none after a script's focus().
function moveOnFrom(event, next) {
  if (event.key === 'Enter' && !event.isComposing && event.keyCode !== 229) {
    event.preventDefault();
    // A disabled copy button (no plan yet) takes no focus, and the focus stays.
    next.focus({ focusVisible: true });
  }
}

async function copyText(text, copiedMessage, failedMessage) {
  try {
    await navigator.clipboard.writeText(text);
    copyStatus.textContent = copiedMessage;
  } catch {
    // Without the clipboard interface (an address that is not secure), the
    // older way: select the text and copy it.
    const holder = document.createElement('textarea');
    holder.value = text;
    holder.setAttribute('readonly', '');
    document.body.append(holder);
    holder.select();
    const copied = document.execCommand('copy');
    holder.remove();
    copyStatus.textContent = copied ? copiedMessage : failedMessage;
  }
}

function moduleBytes() {
  if (typeof Uint8Array.fromBase64 === 'function') {
    return Uint8Array.fromBase64(moduleBase64);
  }
  const binary = atob(moduleBase64);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i += 1) {
    bytes[i] = binary.charCodeAt(i);
  }
  return bytes;
}

// Compiled at once where the browser allows it, so that a plan in the
// address is there when the page is first shown.
async function instantiate(bytes) {
  try {
    return new WebAssembly.Instance(new WebAssembly.Module(bytes), {});
  } catch {
    return (await WebAssembly.instantiate(bytes, {})).instance;
  }
}

async function start() {
  try {
    ({ exports } = await instantiate(moduleBytes()));
    exports._initialize();
  } catch {
    byId('unsupported').hidden = false;
    return;
  }
  form.addEventListener('submit', (event) => event.preventDefault());
  form.addEventListener('input', () => update(true));
  modeInputs.forEach((input) => input.addEventListener('keydown', (event) => moveOnFrom(event, fields[0].input)));
  fields.forEach((field, i) => {
    const next = i + 1 < fields.length ? fields[i + 1].input : copyButton;
    field.input.addEventListener('keydown', (event) => moveOnFrom(event, next));
  });
  copyButton.addEventListener('click', () => copyText(shownBlock, '결과를 복사했습니다.',
    '복사하지 못했습니다. 결과를 직접 선택해 복사하세요.'));
  byId('clear').addEventListener('click', startOver);
  // An address opened over the page wins over an address update still to come.
  window.addEventListener('hashchange', (event) => {
    clearTimeout(fragmentTimer);
    readFragment(new URL(event.newURL).hash);
  });
  form.hidden = false;
  results.hidden = false;
  // An address with answers is shown as it is; the app's own address, which
  // has none, opens what the device remembers.
  const opened = new URLSearchParams(location.hash.slice(1));
  readFragment(['mode', ...fieldNames].some((name) => opened.has(name)) ? location.hash : `#${keeper.remembered()}`);
}

start();
