// The page's own script: once the program has ended, its section (#vcl-ended) starts it again;
// once visited, the page starts again without a network: its service worker keeps its files.
'use strict';
document.querySelector('#vcl-ended button').addEventListener('click', () => { location.reload(); });
// It is registered once the page has loaded, so that its copying of the files does not delay the
// program's start.
if ('serviceWorker' in navigator && window.isSecureContext) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch(() => {
      // Without it the page still works while online.
    });
  });
}
