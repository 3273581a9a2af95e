// Added to the page's script in the hosted folder only: the app remembers
// the answers last typed on this device, for this folder alone, and the
// steps ticked off for each plan. Storage that is missing, full or refused
// (a private window, say) leaves the page working as the one-file page
// does; the first write that fails says that this device cannot keep the
// answers, and what it would have replaced is forgotten rather than left
// stale.
/* exported keepAnswers */
function keepAnswers(page) {
  const folder = new URL('.', location.href).pathname;
  const rememberedAnswers = `veldarin answers ${folder}`;
  // The steps ticked off, as JSON: each plan's answers with its steps, from
  // the plan ticked last, ten plans at most.
  const rememberedTicks = `veldarin ticks ${folder}`;
  const plansTicked = 10;

  // The longest value the app's own answers can come to: thirteen entries
  // of the longest an entry may be, every byte percent-encoded, with their
  // names. Any page of the origin can write these keys; a longer value is
  // none of the app's, and is dropped unread rather than slow every load and
  // keystroke.
  const longestEntry = 3 * (page.entryCapacity() - 1);
  const longestAnswers = 13 * (longestEntry + '&price-advanced='.length);
  // Each plan's answers, quoted, and twelve steps at most: four of the
  // plan's, four after buying and four of the most boxes'.
  const longestTicks = plansTicked * (longestAnswers + '"":[0,1,2,3,4,5,6,7,8,9,10,11],'.length);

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
  let unkeptSaid = false;
  // Whether the value is kept.
  const write = (key, value) => {
    try {
      if (value === '') {
        localStorage.removeItem(key);
      } else {
        localStorage.setItem(key, value);
      }
      return true;
    } catch {
      try {
        localStorage.removeItem(key);
      } catch {
        // Storage refused: nothing was kept.
      }
      if (!unkeptSaid) {
        unkeptSaid = true;
        page.byId('copy-status').textContent = page.byId('memory-help').dataset.unkept;
      }
      return false;
    }
  };
  // Each plan's ticks; a value of another page's, or none, holds none.
  const ticksByPlan = () => {
    try {
      return Object.entries(JSON.parse(read(rememberedTicks, longestTicks))).filter(([, steps]) => Array.isArray(steps));
    } catch {
      return [];
    }
  };

  page.keepWith({
    remembered: () => read(rememberedAnswers, longestAnswers),
    // Only the answers this page changed replace what is remembered: the
    // rest stay as another window of the app may have left them. Whether
    // they are kept.
    remember(answers, changed) {
      const shown = new URLSearchParams(keptAnswers(answers));
      const kept = new URLSearchParams(read(rememberedAnswers, longestAnswers));
      return write(rememberedAnswers, page.answerNames.flatMap((name) => {
        const value = (changed.has(name) ? shown : kept).get(name);
        return value === null ? [] : [`${name}=${encodeURIComponent(value)}`];
      }).join('&'));
    },
    ticked: (answers) => ticksByPlan().find(([plan]) => plan === keptAnswers(answers))?.[1] ?? [],
    keepTicks(answers, steps) {
      const plan = keptAnswers(answers);
      const plans = [[plan, steps], ...ticksByPlan().filter(([other]) => other !== plan)]
        .filter(([, ticked]) => ticked.length > 0).slice(0, plansTicked);
      write(rememberedTicks, plans.length === 0 ? '' : JSON.stringify(Object.fromEntries(plans)));
    },
    forget() {
      write(rememberedAnswers, '');
      write(rememberedTicks, '');
    },
  });
}
