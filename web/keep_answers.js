// Added to the page's script in the hosted folder only: the app remembers
// the answers last typed on this device, for this folder alone. Storage that
// is missing, full or refused (a private window, say) leaves the page working
// as the one-file page does, without a word.
/* exported keepAnswers */
function keepAnswers(page) {
  const rememberedAnswers = `veldarin answers ${new URL('.', location.href).pathname}`;

  // The longest value the app's own answers can come to: thirteen entries
  // of the longest an entry may be, every byte percent-encoded, with their
  // names. Any page of the origin can write this key; a longer value is none
  // of the app's, and is dropped unread rather than slow every load and
  // keystroke.
  const longestAnswers = 13 * (3 * (page.entryCapacity() - 1) + '&price-advanced='.length);

  page.keepWith({
    remembered() {
      try {
        const answers = localStorage.getItem(rememberedAnswers) ?? '';
        if (answers.length <= longestAnswers) {
          return answers;
        }
        localStorage.removeItem(rememberedAnswers);
      } catch {
        // Storage refused: nothing is remembered.
      }
      return '';
    },
    remember(answers) {
      try {
        if (answers === '') {
          localStorage.removeItem(rememberedAnswers);
        } else {
          localStorage.setItem(rememberedAnswers, answers);
        }
      } catch {
        // Nothing is kept; the address still holds the answers.
      }
    },
  });
}
