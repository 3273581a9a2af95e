'use strict';
// The page's side of the planner: it hands each field to the module, the
// same C++ that the console program runs, and shows what comes back. The
// rules and the words are the module's, and the page's own words are in
// page.html; this script only carries them to the screen.

const packedDigits = '{{module}}';

const byId = (id) => document.getElementById(id);
const form = byId('planner');
const results = byId('results');
const modeInputs = [...form.querySelectorAll('[name="mode"]')];
// Every text field is an entry the module reads, by the field's id, and
// has its refusal beside it.
const fields = [...document.querySelectorAll('main input[type="text"]')]
  .map((input) => ({ name: input.id, input, error: byId(`${input.id}-error`) }));
// Every answer's name in the address, in its order.
const answerNames = ['mode', ...fields.map(({ name }) => name)];
const marketPart = byId('market');
const target = byId('target');
const waiting = byId('waiting');
const planPanel = byId('plan');
const headline = byId('headline');
const summary = byId('summary');
// The advice's parts shown as a line each, by the part's name; the optional
// ones hide while their part is empty.
const partLines = [...document.querySelectorAll('[data-part]')];
const steps = byId('steps');
// The most boxes' steps, where they are not the plan's: opened by the player.
const mostBoxesDetails = byId('most-boxes-details');
const mostBoxesSteps = byId('most-boxes-steps');
const consoleNote = byId('console-note');
const consoleLines = byId('console-lines');
const linesWithoutPlan = [...consoleLines.children].map((line) => line.textContent);
const afterPlan = byId('after-plan');
const leftList = byId('left');
const moreList = byId('more');
const cheapest = byId('cheapest');
const bought = byId('bought');
const boughtSteps = byId('bought-steps');
const copyButton = byId('copy');
const copyStatus = byId('copy-status');
// Buttons that act on a plan; the hosted app's share button is one of them.
const planButtons = [copyButton, byId('share')].filter(Boolean);

// What the device remembers of the answers and of the steps ticked off for
// each plan: nothing, unless the hosted app hands in a keeper of its own (see start).
let keeper = { remembered: () => '', remember() {}, ticked: () => [], keepTicks() {}, forget() {} };

// The module compiled once, and the instance the page calls.
let compiled;
let exports;
let shownCopy = '';
// Each amount the module last read, as its digits, by the entry's name.
let readAmounts = {};
const decoder = new TextDecoder();

function textAt(length) {
  return decoder.decode(new Uint8Array(exports.memory.buffer, exports.veldarin_text(), length));
}

// The module's answer (web/module.hpp) for `entries`, each by name. An entry
// goes in as the UTF-16 code units its field holds, cut one unit past the
// longest an entry may be, so that an over-long one is still refused as too long.
function answerFor(entries) {
  const units = new Uint16Array(exports.memory.buffer, exports.veldarin_entries(), exports.veldarin_entries_capacity());
  const longest = exports.veldarin_entry_capacity();
  let count = 0;
  const put = (text) => {
    for (let i = 0; i < text.length; i += 1) {
      units[count] = text.charCodeAt(i);
      count += 1;
    }
  };
  for (const [name, value] of Object.entries(entries)) {
    const kept = value.slice(0, longest);
    put(`${name}=`);
    units[count] = kept.length;
    count += 1;
    put(kept);
  }
  return JSON.parse(textAt(exports.veldarin_answer(count)));
}

// A call that stops the module (a fault in it) leaves it as it was before:
// it is started afresh, nothing of that call in its memory, and those
// answers get no plan.
function answerOrRestart(entries) {
  try {
    return answerFor(entries);
  } catch (failure) {
    if (!(failure instanceof WebAssembly.RuntimeError)) {
      throw failure;
    }
    startModule();
    return { refused: {}, read: {}, waiting: 'refused' };
  }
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
// last plan stays. A paste, or an address opened, shows it at once.
const refusalDelay = 1000;
let refusalTimer;
// The field being typed in, while its refusal waits.
let typedInput = null;

// Whether an input event is a keystroke of typing, or an input method's.
const typing = (event) => /^(insertText|insertCompositionText|delete)/.test(event.inputType ?? '');

// A field's refusal, if any, shown beside it, or held back while it is
// typed in: whether it waits.
function showReading(shown, reason) {
  if (reason === undefined) {
    clearRefusal(shown);
    return false;
  }
  if (shown.input === typedInput && shown.error.hidden) {
    return true;
  }
  showRefusal(shown, reason);
  return false;
}

// The refusal held back while typing, shown now.
function settleTyping() {
  clearTimeout(refusalTimer);
  if (typedInput !== null) {
    typedInput = null;
    update(true);
  }
}

// The chosen recipe's mode, none ('') before one is chosen.
function chosenMode() {
  return modeInputs.find((input) => input.checked)?.value ?? '';
}

// Every answer the player has given, by name: the recipe and each field not empty.
function entered() {
  const entries = chosenMode() === '' ? {} : { mode: chosenMode() };
  for (const { name, input } of fields) {
    if (input.value !== '') {
      entries[name] = input.value;
    }
  }
  return entries;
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

// A value as long as the entry buffer is refused as too long, as any longer
// one is: past that, what a field holds is cut, in the address and when read
// from one, so that no keystroke's work grows with what another field holds.
const uptoRefused = (value) => value.slice(0, exports.veldarin_entry_capacity());

// The answers as the address's fragment holds them, without its '#': an
// amount the module read as its digits, so that a shared link reads cleanly
// ("b=1900" for "1,900"), a refused one as it was typed.
function answersFragment() {
  const answers = [];
  const mode = chosenMode();
  if (mode !== '') {
    answers.push(`mode=${mode}`);
  }
  for (const { name, input } of fields) {
    if (input.value !== '') {
      const kept = readAmounts[name] ?? uptoRefused(input.value).replace(loneSurrogate, '\uFFFD');
      answers.push(`${name}=${encodeURIComponent(kept)}`);
    }
  }
  return answers.join('&');
}

// The answers this page changed since it last remembered any, which are all
// it remembers then: another window of the app may have remembered others
// meanwhile. Answers opened from an address are all the page's own,
// replacing what was remembered once the player changes one.
let changedAnswers = new Set();

// Once a write failed, nothing is remembered: the next writes all the answers.
function rememberChanged(answers) {
  changedAnswers = new Set(keeper.remember(answers, changedAnswers) ? [] : answerNames);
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
    rememberChanged(answers);
  }
}

// A text written only where it changed: at a keystroke most stay as they were,
// and an unchanged page is the cheapest to update.
function show(element, text) {
  if (element.textContent !== text) {
    element.textContent = text;
  }
}

// A list's items, one for each line; the items already there are kept and
// only their texts changed.
function fillList(list, texts) {
  const items = list.children;
  while (items.length > texts.length) {
    list.lastElementChild.remove();
  }
  while (items.length < texts.length) {
    list.append(document.createElement('li'));
  }
  texts.forEach((text, i) => show(items[i], text));
}

// A list of steps, each with a box the player ticks once it is done in the game.
function fillSteps(list, texts) {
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

// Every step with a tick box, the plan's, those after buying, then the most
// boxes': a plan's ticks are their places in this list, kept together.
const tickedLists = [steps, boughtSteps, mostBoxesSteps];
const tickableSteps = () => tickedLists.flatMap((list) => [...list.children]);

function tickedSteps() {
  return tickableSteps().flatMap((item, i) => (item.querySelector('input').checked ? [i] : []));
}

function tickSteps(ticked) {
  tickableSteps().forEach((item, i) => {
    const box = item.querySelector('input');
    box.checked = ticked.includes(i);
    item.classList.toggle('done', box.checked);
  });
}

// The answers of the plan whose steps show ticked.
let tickedFor = '';

// The ticks are kept with the answers they were made for, each plan's apart.
function stepTicked() {
  tickSteps(tickedSteps());
  tickedFor = answersFragment();
  keeper.keepTicks(tickedFor, tickedSteps());
}

// The ticks kept for the answers shown, if any.
function showKeptTicks() {
  tickedFor = answersFragment();
  tickSteps(keeper.ticked(tickedFor));
}

// A change of an answer clears the ticks of the plan it changes.
function clearTicks() {
  if (tickedSteps().length > 0) {
    tickSteps([]);
    keeper.keepTicks(tickedFor, []);
  }
}

// The advice's parts, each where the page shows it; a part of several lines
// goes in a list, one line an item.
function showAdvice(advice) {
  partLines.forEach((line) => {
    const text = advice[line.dataset.part];
    show(line, text);
    if (line.dataset.optional !== undefined) {
      line.hidden = text === '';
    }
  });
  // Where selling beats crafting there are no steps.
  fillSteps(steps, advice.steps === '' ? [] : advice.steps.split('\n'));
  fillSteps(boughtSteps, advice.boughtSteps === '' ? [] : advice.boughtSteps.split('\n'));
  fillSteps(mostBoxesSteps, advice.mostBoxesSteps === '' ? [] : advice.mostBoxesSteps.split('\n'));
  mostBoxesDetails.hidden = advice.mostBoxesSteps === '';
  fillList(consoleLines, advice.consoleLines.split('\n'));
  fillList(leftList, advice.left.split('\n'));
  fillList(moreList, advice.more.split('\n'));
  shownCopy = advice.copy;
}

// What changes its height above the fields below the plan as the answers
// change: the plan's block, and the target's heading. Above the field with
// the focus, one that grows scrolls the page by as much before it is
// painted, and one that shrinks keeps its room until the focus leaves the
// fields below it (a page scrolled too little could not make up for it), so
// that the field stays under the finger typing in it; every engine alike,
// WebKit anchoring no scrolling of its own.
const heightsAbove = new Map();
const below = (part, field) => field instanceof HTMLInputElement && !part.contains(field)
  && Boolean(part.compareDocumentPosition(field) & Node.DOCUMENT_POSITION_FOLLOWING);
const keeperInPlace = new ResizeObserver((changes) => {
  const focused = document.activeElement;
  let grown = 0;
  for (const { target: part, borderBoxSize: [{ blockSize }] } of changes) {
    const before = heightsAbove.get(part) ?? blockSize;
    if (below(part, focused) && blockSize < before) {
      part.style.minHeight = `${before}px`;
    } else {
      heightsAbove.set(part, blockSize);
      grown += below(part, focused) ? blockSize - before : 0;
    }
  }
  if (grown !== 0) {
    window.scrollBy(0, grown);
  }
});

// The room kept above the fields below the plan, given up once the focus
// leaves them.
function giveUpRoom(event) {
  for (const part of heightsAbove.keys()) {
    if (!below(part, event.relatedTarget)) {
      part.style.minHeight = '';
    }
  }
}

// A field below the plan brings the plan's summary to the top of a phone's
// screen; one it would cover is brought out from under it.
function clearOfSummary(event) {
  const bar = summary.getBoundingClientRect();
  const covered = bar.bottom - event.target.getBoundingClientRect().top;
  if (bar.height > 0 && covered > 0) {
    // In whole pixels, which is how far a page scrolls.
    window.scrollBy(0, -Math.ceil(covered));
  }
}

// Each refusal beside its field, or held back while it is typed in; the
// prices' part opens for one in it. Whether one waits.
function showRefusals(refused) {
  const typed = fields.map((shown) => showReading(shown, refused[shown.name])).includes(true);
  clearTimeout(refusalTimer);
  if (typed) {
    refusalTimer = setTimeout(settleTyping, refusalDelay);
  }
  if (fields.some(({ name, input }) => refused[name] !== undefined && marketPart.contains(input))) {
    marketPart.open = true;
  }
  return typed;
}

// The plan the module made; otherwise no plan, and why, in the page's
// words: the last plan stays only while an entry waits to be refused.
function showPlan({ refused, advice, waiting: waitingFor }, typed) {
  if (advice !== undefined) {
    showAdvice(advice);
    // A refused target leaves its section without amounts.
    moreList.hidden = refused[target.id] !== undefined;
    cheapest.hidden = moreList.hidden || cheapest.textContent === '';
    bought.hidden = cheapest.hidden || boughtSteps.children.length === 0;
  } else if (!typed || shownCopy === '') {
    // A refusal in the prices' part alone keeps the room of the plan, and of
    // what follows the prices, so that the fields stay where they are.
    results.classList.toggle('held', !planPanel.hidden && waitingFor === 'refused' && fields.every(({ name, input }) =>
      refused[name] === undefined || input === target || marketPart.contains(input)));
    shownCopy = '';
    show(waiting, typed && waitingFor !== 'recipe' ? waiting.dataset.typing : waiting.dataset[waitingFor]);
    show(consoleNote, '');
    linesWithoutPlan.forEach((line, i) => show(consoleLines.children[i], line));
  }
  // Otherwise an entry waits to be refused, and the last plan stays meanwhile.
  if (shownCopy !== '') {
    results.classList.remove('held');
  }
  show(summary, shownCopy === '' ? waiting.textContent : headline.textContent);
  const held = results.classList.contains('held');
  waiting.hidden = shownCopy !== '';
  planPanel.hidden = shownCopy === '' && !held;
  afterPlan.hidden = shownCopy === '' && !held;
  planButtons.forEach((button) => {
    button.disabled = shownCopy === '';
  });
  show(copyStatus, '');
}

// The address follows once typing pauses.
function writeFragmentSoon(byPlayer) {
  clearTimeout(fragmentTimer);
  fragmentByPlayer ||= byPlayer;
  fragmentTimer = setTimeout(writeFragment, fragmentDelay, fragmentByPlayer);
}

// Every field to the module, then what it answers on the page.
function update(byPlayer) {
  const answer = answerOrRestart(entered());
  readAmounts = answer.read;
  showPlan(answer, showRefusals(answer.refused));
  writeFragmentSoon(byPlayer);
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
    rememberChanged(answersFragment());
  }
}

// The answers in the address's fragment, each read as if typed: a refused
// one is shown with its reason, a missing one leaves its field empty. The
// answers the device remembers are `remembered`; nothing stored changes
// until the player does, and the ticks kept for these answers show.
function readFragment(fragment, remembered) {
  typedInput = null;
  changedAnswers = new Set(remembered ? [] : answerNames);
  tickSteps([]);
  // Any string makes a parameter list, however malformed.
  const answers = new URLSearchParams(fragment.slice(1));
  const mode = answers.get('mode');
  // The recipe the mode chooses, read as the console reads it.
  const { recipe } = mode === null ? {} : answerOrRestart({ mode });
  modeInputs.forEach((input) => {
    input.checked = input.value === String(recipe);
  });
  for (const { name, input } of fields) {
    input.value = uptoRefused(answers.get(name) ?? '');
  }
  // The prices' part opens where the address holds any of its figures; it
  // comes after the plan, which keeps its place on a phone's first screen.
  marketPart.open = fields.some(({ input }) => input.value !== '' && marketPart.contains(input));
  update(false);
  showKeptTicks();
}

// Every answer emptied, the address the page's own and nothing remembered,
// at once; the player starts again at the recipe.
function startOver() {
  readFragment('', false);
  writeFragment(false);
  keeper.forget();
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

// How long the module waits for a first frame at most, in milliseconds.
const firstPaintWait = 100;

// The module comes gzipped; the browser's own decompression unpacks it.
async function moduleBytes() {
  const unpacked = new Blob([packedModule()]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Uint8Array(await new Response(unpacked).arrayBuffer());
}

// An instance of the module with nothing in its memory yet: made at once
// where the browser allows it, so that the next answer is the new one's.
async function startModule() {
  let instance;
  try {
    instance = new WebAssembly.Instance(compiled, {});
  } catch {
    instance = await WebAssembly.instantiate(compiled, {});
  }
  ({ exports } = instance);
  exports._initialize();
}

// Compiled at once where the browser allows it, so that a plan in the
// address is there as soon as the module is unpacked.
async function compile(bytes) {
  try {
    return new WebAssembly.Module(bytes);
  } catch {
    return WebAssembly.compile(bytes);
  }
}

// Settles once the page has painted what the markup shows, so that its first
// paint waits for nothing of the module's: the frame asked for comes, then a
// task after it. A hidden page gets no frames; the timer stands in for them.
function afterFirstPaint() {
  return new Promise((resolve) => {
    requestAnimationFrame(() => setTimeout(resolve));
    setTimeout(resolve, firstPaintWait);
  });
}

// What the hosted app adds to the page is handed this, and nothing else:
// it may give the page a keeper of the answers, and use what it needs.
const hostedPage = {
  byId,
  answerNames,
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
  await afterFirstPaint();
  try {
    compiled = await compile(await moduleBytes());
    await startModule();
  } catch {
    byId('unsupported').hidden = false;
    return;
  }
  additions.forEach((add) => add(hostedPage));
  form.addEventListener('submit', (event) => event.preventDefault());
  for (const typedIn of [form, target, marketPart]) {
    typedIn.addEventListener('input', (event) => {
      typedInput = typing(event) ? event.target : null;
      changedAnswers.add(event.target.name || event.target.id);
      clearTicks();
      update(true);
    });
    typedIn.addEventListener('focusout', settleTyping);
  }
  tickedLists.forEach((list) => list.addEventListener('change', stepTicked));
  [planPanel.closest('section'), byId('more-heading')].forEach((part) => keeperInPlace.observe(part));
  results.addEventListener('focusin', clearOfSummary);
  results.addEventListener('focusout', giveUpRoom);
  window.addEventListener('pagehide', rememberStillToCome);
  // Enter goes on from the recipe to the first field, and along each row of
  // fields to the copy button.
  const rows = [...document.querySelectorAll('.fields')].map((row) => [...row.querySelectorAll('input')]);
  modeInputs.forEach((input) => input.addEventListener('keydown', (event) => moveOnFrom(event, rows[0][0])));
  for (const row of rows) {
    row.forEach((input, i) => {
      const next = i + 1 < row.length ? row[i + 1] : copyButton;
      input.addEventListener('keydown', (event) => moveOnFrom(event, next));
    });
  }
  copyButton.addEventListener('click', () => copyText(shownCopy, copyStatus));
  byId('clear').addEventListener('click', startOver);
  // An address opened over the page wins over an address update still to come.
  window.addEventListener('hashchange', (event) => {
    cancelFragmentWrite();
    readFragment(new URL(event.newURL).hash, false);
  });
  form.hidden = false;
  results.hidden = false;
  // An address with answers is shown as it is; the app's own address, which
  // has none, opens what the device remembers.
  const opened = new URLSearchParams(location.hash.slice(1));
  if (answerNames.some((name) => opened.has(name))) {
    readFragment(location.hash, false);
  } else {
    readFragment(`#${keeper.remembered()}`, true);
  }
}
