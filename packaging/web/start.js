// The page's own script, run at the end of the program's (one request for both): once the
// program has ended, its section (#vcl-ended) starts it again; once visited, the page starts again
// without a network: its service worker keeps its files.
// At every start the page asks its server for a new build. Once one is ready, a line at the foot
// of the page says so; the new build starts the next time the page is opened with no page of the
// old one left, or at once when the user asks for it, never under a running program.
'use strict';
// The script runs as it arrives, which may be before the rest of the page.
whenParsed(() => {
  document.querySelector('#vcl-ended button').addEventListener('click', () => { location.reload(); });
  // It is registered once the program's window is painted and the page is idle, so that neither
  // the registration nor the worker's copying of the files delays the program's start.
  if ('serviceWorker' in navigator && window.isSecureContext) whenStarted(register);
});

function whenParsed(then) {
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', then);
  else then();
}

function register() {
  // Whatever caching headers the server sends, the worker's script is asked of it.
  navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then((registration) => {
    const line = offerLine(registration);
    // A build waiting is new to this page only if it is not the one the page runs, whichever
    // worker started the page, or none: a browser may start the page from the network and
    // install its build once more. Each worker that has kept its files says which build it is.
    const mark = document.querySelector('meta[name="numberlist-build-id"]');
    const own = mark === null ? null : mark.content;
    const asked = new Set();
    navigator.serviceWorker.addEventListener('message', (event) => {
      const build = event.data !== null && typeof event.data === 'object' ? event.data.build : undefined;
      if (asked.has(event.source) && typeof build === 'string' && build !== own) line.show();
    });
    const watch = (worker) => {
      if (worker === null) return;
      const installed = () => {
        if (worker.state !== 'installed' || asked.has(worker)) return;
        asked.add(worker);
        worker.postMessage('which build');
      };
      installed();
      worker.addEventListener('statechange', installed);
    };
    watch(registration.waiting);
    watch(registration.installing);
    registration.addEventListener('updatefound', () => watch(registration.installing));
    return registration.update();
  }).catch(() => {
    // Without it the page still works while online; with no network there is no new build.
  });
}

// Calls then once the page has painted the program's first window (or its end), in a moment when
// it is idle: where the browser has no idle callbacks, in a task after that frame.
function whenStarted(then) {
  const desktop = document.getElementById('vcl-desktop');
  const started = () => desktop === null || desktop.querySelector('.vcl-window, .vcl-ended:not([hidden])') !== null;
  const idle = () => requestAnimationFrame(() => {
    if (typeof requestIdleCallback === 'function') requestIdleCallback(then, { timeout: 1000 });
    else setTimeout(then, 0);
  });
  if (started()) {
    idle();
    return;
  }
  const watch = new MutationObserver(() => {
    if (!started()) return;
    watch.disconnect();
    idle();
  });
  watch.observe(desktop, { childList: true, subtree: true, attributes: true, attributeFilter: ['hidden'] });
}

// The line, in a live region that is there from the start so that a screen reader hears it come,
// outside the program's windows.
function offerLine(registration) {
  const region = document.createElement('div');
  region.className = 'page-update';
  region.setAttribute('role', 'status');
  document.body.appendChild(region);
  // Put away, the line gives the focus back to where it came from.
  let cameFrom = null;
  region.addEventListener('focusin', (event) => {
    if (!region.contains(event.relatedTarget)) cameFrom = event.relatedTarget;
  });
  const putAway = (line) => {
    const focused = line.contains(document.activeElement);
    line.remove();
    if (focused && cameFrom !== null && cameFrom.isConnected) cameFrom.focus();
  };
  const button = (text, action) => {
    const element = document.createElement('button');
    element.type = 'button';
    element.textContent = text;
    element.addEventListener('click', action);
    return element;
  };
  // The waiting build starts for every page from now on; this one starts again with it, and a
  // page of the old build still open goes on with the old build's files.
  const restart = () => {
    const waiting = registration.waiting;
    if (waiting === null) {
      location.reload();
      return;
    }
    waiting.addEventListener('statechange', () => {
      if (waiting.state === 'activated' || waiting.state === 'redundant') location.reload();
    });
    waiting.postMessage('take the new build');
  };
  let shown = false;
  return {
    show: () => {
      if (shown) return;
      shown = true;
      const line = document.createElement('p');
      const text = document.createElement('span');
      text.textContent = 'Eine neue Version ist bereit und startet beim n\u00e4chsten \u00d6ffnen.';
      const now = button('Jetzt neu starten', () => {
        now.disabled = true;
        restart();
      });
      line.append(text, ' ', now, ' ', button('Sp\u00e4ter', () => putAway(line)));
      region.appendChild(line);
    },
  };
}
