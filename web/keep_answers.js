// Added to the page's script in the hosted folder only, after the page's own
// code and before its start resumes (the module's compilation is awaited
// first): the app remembers the answers last typed on this device, for this
// folder alone, and shares the plan's address, which an installed app shows
// nowhere. Storage that is missing, full or refused (a private window, say)
// leaves the page working as the one-file page does, without a word.
const rememberedAnswers = `veldarin answers ${new URL('.', location.href).pathname}`;

// The longest value the app's own answers can come to: six entries of the
// longest an entry may be, every byte percent-encoded, with their names. Any
// page of the origin can write this key; a longer value is none of the app's,
// and is dropped unread rather than slow every load and keystroke.
const longestAnswers = () => 6 * (3 * (exports.veldarin_entry_capacity() - 1) + '&powder='.length);

keeper.remembered = () => {
  try {
    const answers = localStorage.getItem(rememberedAnswers) ?? '';
    if (answers.length <= longestAnswers()) {
      return answers;
    }
    localStorage.removeItem(rememberedAnswers);
  } catch {
    // Storage refused: nothing is remembered.
  }
  return '';
};

keeper.remember = (answers) => {
  try {
    if (answers === '') {
      localStorage.removeItem(rememberedAnswers);
    } else {
      localStorage.setItem(rememberedAnswers, answers);
    }
  } catch {
    // Nothing is kept; the address still holds the answers.
  }
};

// The system's share sheet where the browser has one; elsewhere (the call
// itself throws) or where it fails, the address is copied. A share sheet the
// player closes says nothing.
byId('share').addEventListener('click', async () => {
  const address = new URL(`#${answersFragment()}`, location.href).href;
  try {
    await navigator.share({ url: address });
  } catch (failure) {
    if (failure.name !== 'AbortError') {
      await copyText(address, '주소를 복사했습니다.', '주소를 복사하지 못했습니다.');
    }
  }
});
