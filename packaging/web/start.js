// Once visited, the page starts again without a network: its service worker keeps its files.
'use strict';
if ('serviceWorker' in navigator && window.isSecureContext) {
  navigator.serviceWorker.register('sw.js').catch(() => {
    // Without it the page still works while online.
  });
}
