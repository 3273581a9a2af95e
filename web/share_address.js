// Added to the page's script in the hosted folder only: share hands the
// plan's address to the system's share sheet, which an installed app shows
// nowhere else. Elsewhere (the call itself throws) or where it fails, the
// address is copied. A share sheet the player closes says nothing.
/* exported shareAddress */
function shareAddress(page) {
  const button = page.byId('share');
  button.addEventListener('click', async () => {
    const address = new URL(`#${page.answersFragment()}`, location.href).href;
    try {
      await navigator.share({ url: address });
    } catch (failure) {
      if (failure.name !== 'AbortError') {
        await page.copyText(address, button);
      }
    }
  });
}
