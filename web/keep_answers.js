// Added to the page's script in the hosted folder only: the app remembers
// the answers last typed on this device, for this folder alone. Storage that
// is missing, full or refused (a private window, say) leaves the page working
// as the one-file page does, without a word.
/* exported keepAnswers */
function keepAnswers(page) {
  const folder = new URL('.', location.href).pathname;
  const rememberedAnswers = `veldarin answers ${folder}`;
  // The steps ticked off, after the answers they were ticked for and a line end.
  const rememberedTicks = `veldarin ticks ${folder}`;

  // The longest value the app's own answers can come to: thirteen entries
  // of the longest an entry may be, every byte percent-encoded, with their
  // names. Any page of the origin can write this key; a longer value is none
  // of the app's, and is dropped unread rather than slow every load and
  // keystroke.
  const longestEntry = 3 * (page.entryCapacity() - 1);
  const longestAnswers = 13 * (longestEntry + '&price-advanced='.length);
  // Four steps at most, and their numbers.
  const longestTicks = longestAnswers + '\n0,1,2,3'.length;

  // An answer longer than any entry is refused as too long, and is not kept:
  // what is written never passes what is read, so the rest come back.
  const keptAnswers = (answers) => answers.split('&')
    .filter((answer) => answer.length - answer.indexOf('=') - 1 <= longestEntry).join('&');

  const read = (key, longest) => {
    try {
      const value = localStorage.getItem(key) ?? '';
      if (value.length <= longest) {
        return value;
      }
      localStorage.removeItem(key);
    } catch {
      // Storage refused: nothing is remembered.
    }
    return '';
  };
  const write = (key, value) => {
    try {
      if (value === '') {
        localStorage.removeItem(key);
      } else {
        localStorage.setItem(key, value);
      }
    } catch {
      // Nothing is kept; the address still holds the answers.
    }
  };

  page.keepWith({
    remembered: () => read(rememberedAnswers, longestAnswers),
    remember(answers) {
      write(rememberedAnswers, keptAnswers(answers));
    },
    ticked() {
      const [answers, ticked] = read(rememberedTicks, longestTicks).split('\n');
      return ticked === undefined ? null : { answers, steps: ticked.split(',').map(Number) };
    },
    keepTicks(answers, steps) {
      write(rememberedTicks, steps.length === 0 ? '' : `${keptAnswers(answers)}\n${steps.join(',')}`);
    },
  });
}
