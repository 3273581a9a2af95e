'use strict';
// The page's side of the planner: it hands each field to the module, the
// same C++ that the console program runs, and shows what comes back. The
// rules and the words are the module's, and the page's own words are in
// page.html; this script only carries them to the screen.

const packedDigits = '{{module}}';
// What the module's answers are read by (web/module.hpp's veldarin_page_names):
// the build writes them in from the module itself.
const { parts, partSeparator, entryKinds, entryWhole, stockCount } = '{{names}}';
const fieldNames = ['a', 'b', 'c', 'powder', 'gold'];
// The market's figures, in the order of the module's bits for them: the
// four prices, the fee, the other recipe's box price.
const marketNames = ['price-rare', 'price-advanced', 'price-common', 'price-powder', 'fee', 'other-gold'];

const byId = (id) => document.getElementById(id);
const form = byId('planner');
const results = byId('results');
const modeInputs = [...form.querySelectorAll('[name="mode"]')];
const field = (name) => ({ name, input: byId(name), error: byId(`${name}-error`) });
const fields = fieldNames.map(field);
const marketFields = marketNames.map(field);
const marketPart = byId('market');
const target = field('target');
const waiting = byId('waiting');
const planPanel = byId('plan');
const headline = byId('headline');
const steps = byId('steps');
const earningLines = {
  boxPaysFrom: byId('box-pays-from'), worth: byId('worth'), mostBoxes: byId('most-boxes'), otherRecipe: byId('other-recipe'),
};
// The most boxes' steps, where they are not the plan's: opened by the player.
const mostBoxesDetails = byId('most-boxes-details');
const mostBoxesSteps = byId('most-boxes-steps');
const consoleNote = byId('console-note');
const lines = [...document.querySelectorAll('.lines p')];
const linesWithoutPlan = lines.map((line) => line.textContent);
const afterPlan = byId('after-plan');
const leftLines = Array.from({ length: stockCount }, (_, i) => byId(`after-${i}`));
const moreHeading = byId('more-heading');
const moreList = byId('more');
const cheapest = byId('cheapest');
const copyButton = byId('copy');
const copyStatus = byId('copy-status');
// Buttons that act on a plan; the hosted app's share button is one of them.
const planButtons = [copyButton, byId('share')].filter(Boolean);

// What the device remembers of the answers and of the steps ticked off:
// nothing, unless the hosted app hands in a keeper of its own (see start).
let keeper = { remembered: () => '', remember() {}, ticked: () => null, keepTicks() {} };

let exports;
let shownCopy = '';
const decoder = new TextDecoder();

function textAt(length) {
  return decoder.decode(new Uint8Array(exports.memory.buffer, exports.veldarin_text(), length));
}

// The entry goes in as the UTF-16 code units the field holds; the module
// sees the whole length, so an over-long entry is refused as too long.
function parse(value, kind) {
  const capacity = exports.veldarin_entry_capacity();
  const units = new Uint16Array(exports.memory.buffer, exports.veldarin_entry_units(), capacity);
  const count = Math.min(value.length, capacity);
  for (let i = 0; i < count; i += 1) {
    units[i] = value.charCodeAt(i);
  }
  const answer = exports.veldarin_parse_entry(value.length, kind);
  if (answer === entryWhole) {
    return { value: exports.veldarin_entry_value() };
  }
  return { reason: textAt(exports.veldarin_refusal_text(answer)) };
}

function showRefusal(shown, reason) {
  shown.error.textContent = reason;
  shown.error.hidden = false;
  shown.input.setAttribute('aria-invalid', 'true');
  shown.input.setAttribute('aria-describedby', shown.error.id);
}

function clearRefusal(shown) {
  if (shown.error.hidden) {
    return;
  }
  shown.error.textContent = '';
  shown.error.hidden = true;
  shown.input.removeAttribute('aria-invalid');
  shown.input.removeAttribute('aria-describedby');
}

// A refusal waits while the player types in its field, so that none shows
// at a keystroke that starts a form the page reads ("11," on the way to
// "11,250"): it shows once typing pauses or the field is left. Meanwhile the
// plan waits too. A paste, or an address opened, shows it at once.
const refusalDelay = 1000;
let refusalTimer;
// The field being typed in, while its refusal waits.
let typedInput = null;

// Whether an input event is a keystroke of typing, or an input method's.
const typing = (event) => /^(insertText|insertCompositionText|delete)/.test(event.inputType ?? '');

// A field read as the module reads it: its number, none when it is empty,
// or its refusal shown beside it, or waiting to be (`waits`).
function read(shown, kind) {
  const value = shown.input.value;
  if (value === '') {
    clearRefusal(shown);
    return { empty: true };
  }
  const parsed = parse(value, kind);
  if (parsed.reason === undefined) {
    clearRefusal(shown);
  } else if (shown.input === typedInput && shown.error.hidden) {
    parsed.waits = true;
  } else {
    showRefusal(shown, parsed.reason);
  }
  return parsed;
}

// The refusal held back while typing, shown now.
function settleTyping() {
  clearTimeout(refusalTimer);
  if (typedInput !== null) {
    typedInput = null;
    update(true);
  }
}

function chosenMode() {
  return modeInputs.findIndex((input) => input.checked);
}

// The address follows the answers, but not at every keystroke: browsers
// ignore an address changed too often, so it is written once typing pauses.
const fragmentDelay = 100;
let fragmentTimer;
// Whether the write still to come is of answers the player changed.
let fragmentByPlayer = false;

// Half of a surrogate pair (a paste can bring one, and Firefox keeps one
// typed) cannot be percent-encoded: it goes into the address as U+FFFD,
// refused there as it is here, and the other fields still follow.
const loneSurrogate = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

// The answers as the address's fragment holds them, without its '#'.
function answersFragment() {
  const answers = [];
  const mode = chosenMode();
  if (mode >= 0) {
    answers.push(`mode=${mode}`);
  }
  for (const { name, input } of [...fields, ...marketFields, target]) {
    if (input.value !== '') {
      answers.push(`${name}=${encodeURIComponent(input.value.replace(loneSurrogate, '\uFFFD'))}`);
    }
  }
  return answers.join('&');
}

// What the player changed is remembered too; an address opened is not.
function writeFragment(byPlayer) {
  cancelFragmentWrite();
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

// A text written only where it changed: at a keystroke most stay as they were,
// and an unchanged page is the cheapest to update.
function show(element, text) {
  if (element.textContent !== text) {
    element.textContent = text;
  }
}

// A list's items, one for each line, with ids from `firstId` on when given;
// the items already there are kept and only their texts changed.
function fillList(list, texts, firstId) {
  const items = list.children;
  while (items.length > texts.length) {
    list.lastElementChild.remove();
  }
  while (items.length < texts.length) {
    const item = document.createElement('li');
    if (firstId !== undefined) {
      item.id = `after-${firstId + items.length}`;
    }
    list.append(item);
  }
  texts.forEach((text, i) => show(items[i], text));
}

// The steps, each with a box the player ticks once it is done in the game.
function fillSteps(texts, list = steps) {
  const items = list.children;
  while (items.length > texts.length) {
    list.lastElementChild.remove();
  }
  while (items.length < texts.length) {
    const item = document.createElement('li');
    const label = document.createElement('label');
    const box = document.createElement('input');
    box.type = 'checkbox';
    label.append(box, document.createElement('span'));
    item.append(label);
    list.append(item);
  }
  texts.forEach((text, i) => show(items[i].querySelector('span'), text));
}

function tickedSteps() {
  return [...steps.children].flatMap((item, i) => (item.querySelector('input').checked ? [i] : []));
}

function tickSteps(ticked) {
  [...steps.children].forEach((item, i) => {
    const box = item.querySelector('input');
    box.checked = ticked.includes(i);
    item.classList.toggle('done', box.checked);
  });
}

// The ticks are kept with the answers they were made for.
function stepTicked() {
  tickSteps(tickedSteps());
  keeper.keepTicks(answersFragment(), tickedSteps());
}

// Any change of an answer clears the ticks.
function clearTicks() {
  // The most boxes' steps are ticked off too, but not kept.
  for (const box of mostBoxesSteps.querySelectorAll('input:checked')) {
    box.checked = false;
  }
  if (tickedSteps().length > 0) {
    tickSteps([]);
    keeper.keepTicks('', []);
  }
}

function showAdvice(text) {
  const advice = Object.fromEntries(text.split(partSeparator).map((part, i) => [parts[i], part]));
  show(headline, advice.headline);
  // Where selling beats crafting there are no steps.
  fillSteps(advice.steps === '' ? [] : advice.steps.split('\n'));
  Object.entries(earningLines).forEach(([part, line]) => {
    show(line, advice[part]);
    line.hidden = advice[part] === '';
  });
  fillSteps(advice.mostBoxesSteps === '' ? [] : advice.mostBoxesSteps.split('\n'), mostBoxesSteps);
  mostBoxesDetails.hidden = advice.mostBoxesSteps === '';
  show(consoleNote, advice.consoleNote);
  advice.consoleLines.split('\n').forEach((line, i) => show(lines[i], line));
  advice.left.split('\n').forEach((line, i) => show(leftLines[i], line));
  show(moreHeading, advice.moreHeading);
  fillList(moreList, advice.more.split('\n'), stockCount);
  show(cheapest, advice.cheapest);
  shownCopy = advice.copy;
}

// Why no plan shows yet, in the page's words.
function waitingFor(mode, stocks, typed) {
  if (mode < 0) {
    return waiting.dataset.recipe;
  }
  if (typed) {
    return waiting.dataset.typing;
  }
  return stocks.some((stock) => stock.empty) ? waiting.dataset.stocks : waiting.dataset.refused;
}

// Every field through the parser, then the plan if the recipe and the four
// stocks are answered and nothing is refused; otherwise no plan at all,
// never the last one. The gold and the target may stay empty.
function update(byPlayer) {
  const mode = chosenMode();
  const answers = fields.map((shown, i) => read(shown, i < stockCount ? entryKinds.held : entryKinds.gold));
  const aim = read(target, entryKinds.target);
  const market = marketFields.map((shown) => read(shown, entryKinds.gold));
  const typed = [...answers, aim, ...market].some((answer) => answer.waits);
  clearTimeout(refusalTimer);
  if (typed) {
    refusalTimer = setTimeout(settleTyping, refusalDelay);
  }
  const stocks = answers.slice(0, stockCount);
  const gold = answers[stockCount];
  if (market.some((figure) => figure.reason !== undefined)) {
    marketPart.open = true;
  }
  const answered = mode >= 0 && stocks.every((stock) => stock.value !== undefined)
    && [gold, ...market].every((figure) => figure.reason === undefined);
  if (answered) {
    const given = market.reduce((bits, figure, i) => (figure.value === undefined ? bits : bits | (1 << i)), 0);
    exports.veldarin_set_market(given, ...market.map((figure) => figure.value ?? 0n));
  }
  const text = answered ? textAt(exports.veldarin_advice(BigInt(mode), ...stocks.map((stock) => stock.value),
    gold.empty ? 0 : 1, gold.value ?? 0n, aim.value === undefined ? 0 : 1, aim.value ?? 0n)) : '';
  if (text === '') {
    shownCopy = '';
    show(waiting, waitingFor(mode, stocks, typed));
    show(consoleNote, '');
    linesWithoutPlan.forEach((line, i) => show(lines[i], line));
  } else {
    showAdvice(text);
    // A refused target leaves its section without amounts.
    moreList.hidden = aim.reason !== undefined;
    cheapest.hidden = moreList.hidden || cheapest.textContent === '';
  }
  waiting.hidden = shownCopy !== '';
  planPanel.hidden = shownCopy === '';
  afterPlan.hidden = shownCopy === '';
  planButtons.forEach((button) => {
    button.disabled = shownCopy === '';
  });
  show(copyStatus, '');
  clearTimeout(fragmentTimer);
  fragmentByPlayer ||= byPlayer;
  fragmentTimer = setTimeout(writeFragment, fragmentDelay, fragmentByPlayer);
}

// No address write still to come, nor anything to remember with it.
function cancelFragmentWrite() {
  clearTimeout(fragmentTimer);
  fragmentByPlayer = false;
}

// A page closed or left right after a change still remembers it. The
// address is left alone: WebKit's page can hang on a history change while
// it is being hidden.
function rememberStillToCome() {
  if (fragmentByPlayer) {
    cancelFragmentWrite();
    keeper.remember(answersFragment());
  }
}

// The answers in the address's fragment, each read as if typed: a refused
// one is shown with its reason, a missing one leaves its field empty.
function readFragment(fragment) {
  typedInput = null;
  clearTicks();
  // Any string makes a parameter list, however malformed.
  const answers = new URLSearchParams(fragment.slice(1));
  const mode = answers.get('mode');
  const parsedMode = mode === null ? {} : parse(mode, entryKinds.recipe);
  modeInputs.forEach((input) => {
    input.checked = false;
  });
  if (parsedMode.value !== undefined) {
    modeInputs[exports.veldarin_recipe_of(parsedMode.value)].checked = true;
  }
  for (const { name, input } of [...fields, ...marketFields, target]) {
    input.value = answers.get(name) ?? '';
  }
  // The prices' part opens where the address holds any of its figures; it
  // comes after the plan, which keeps its place on a phone's first screen.
  marketPart.open = marketFields.some(({ input }) => input.value !== '');
  update(false);
}

// Every answer emptied, the address the page's own and nothing remembered,
// at once; the player starts again at the recipe.
function startOver() {
  readFragment('');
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

// Copies `text` and says so in the words `messages` holds in its data.
async function copyText(text, messages) {
  try {
    await navigator.clipboard.writeText(text);
    copyStatus.textContent = messages.dataset.copied;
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
    copyStatus.textContent = copied ? messages.dataset.copied : messages.dataset.failed;
  }
}

// The module comes in base 91 (see assemble_page.mjs): each two digits are
// 13 bits, the low digit first, and a lone last digit is 6; the bits fill
// the bytes from their low end.
function packedModule() {
  const count = packedDigits.length;
  const bytes = new Uint8Array(Math.floor((13 * (count >> 1) + 6 * (count & 1)) / 8));
  const digit = (at) => {
    const code = packedDigits.charCodeAt(at);
    return code - 33 - (code > 39) - (code > 60) - (code > 92);
  };
  let held = 0;
  let bits = 0;
  let written = 0;
  for (let at = 0; at < count; at += 2) {
    held |= (digit(at) + (at + 1 < count ? 91 * digit(at + 1) : 0)) << bits;
    bits += 13;
    for (; bits >= 8 && written < bytes.length; bits -= 8) {
      bytes[written] = held & 255;
      written += 1;
      held >>= 8;
    }
  }
  return bytes;
}

// The module comes gzipped; the browser's own decompression unpacks it.
async function moduleBytes() {
  const unpacked = new Blob([packedModule()]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Uint8Array(await new Response(unpacked).arrayBuffer());
}

// Compiled at once where the browser allows it, so that a plan in the
// address is there as soon as the module is unpacked.
async function instantiate(bytes) {
  try {
    return new WebAssembly.Instance(new WebAssembly.Module(bytes), {});
  } catch {
    return (await WebAssembly.instantiate(bytes, {})).instance;
  }
}

// What the hosted app adds to the page is handed this, and nothing else:
// it may give the page a keeper of the answers, and use what it needs.
const hostedPage = {
  byId,
  answersFragment,
  copyText,
  entryCapacity: () => exports.veldarin_entry_capacity(),
  keepWith(hostKeeper) {
    keeper = hostKeeper;
  },
};

// `additions`: what the hosted app adds, each called with hostedPage once
// the module is there and before the answers are opened. The build calls it
// last, after every script of the page.
/* exported start */
async function start(additions) {
  try {
    ({ exports } = await instantiate(await moduleBytes()));
    exports._initialize();
  } catch {
    byId('unsupported').hidden = false;
    return;
  }
  additions.forEach((add) => add(hostedPage));
  form.addEventListener('submit', (event) => event.preventDefault());
  for (const typedIn of [form, target.input, marketPart]) {
    typedIn.addEventListener('input', (event) => {
      typedInput = typing(event) ? event.target : null;
      clearTicks();
      update(true);
    });
    typedIn.addEventListener('focusout', settleTyping);
  }
  steps.addEventListener('change', stepTicked);
  window.addEventListener('pagehide', rememberStillToCome);
  modeInputs.forEach((input) => input.addEventListener('keydown', (event) => moveOnFrom(event, fields[0].input)));
  for (const row of [fields, marketFields]) {
    row.forEach((shown, i) => {
      const next = i + 1 < row.length ? row[i + 1].input : copyButton;
      shown.input.addEventListener('keydown', (event) => moveOnFrom(event, next));
    });
  }
  copyButton.addEventListener('click', () => copyText(shownCopy, copyStatus));
  byId('clear').addEventListener('click', startOver);
  // An address opened over the page wins over an address update still to come.
  window.addEventListener('hashchange', (event) => {
    cancelFragmentWrite();
    readFragment(new URL(event.newURL).hash);
  });
  form.hidden = false;
  results.hidden = false;
  // An address with answers is shown as it is; the app's own address, which
  // has none, opens what the device remembers.
  const opened = new URLSearchParams(location.hash.slice(1));
  readFragment(['mode', ...fieldNames, ...marketNames, 'target'].some((name) => opened.has(name)) ? location.hash
    : `#${keeper.remembered()}`);
  const ticks = keeper.ticked();
  if (ticks !== null && ticks.answers === answersFragment()) {
    tickSteps(ticks.steps);
  }
}
