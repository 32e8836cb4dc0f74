// The page as the windows' desktop, the window system's part the page plays: which window is
// active and in front, the keyboard's way round a window's controls, a window gone from under the
// layer, and what the page shows once the program has ended. No C++ half: the toolkit's start and
// stop (web_start, web_stop in WebPage.js) open and close it, and the windows' functions
// (WebWindow.js) ask it to activate. Where a window goes is WebPlace.js's, its move WebDrag.js's.

mergeInto(LibraryManager.library, {
  $VclDesktop__deps: ['$VclPage', '$VclToolkit', '$VclNumbers', '$VclPlace'],
  $VclDesktop: {
    // The page's #vcl-desktop holds the windows (one is made when it has none); its #vcl-ended,
    // where it has one, says the program has ended and is shown once it has.
    open: function(live) {
      let desktop = document.getElementById('vcl-desktop');
      if (desktop === null) desktop = VclPage.make('main', '', document.body);
      desktop.id = 'vcl-desktop';
      desktop.classList.add('vcl-desktop');
      live.desktop = desktop;
      const ended = document.getElementById('vcl-ended');
      if (ended !== null) ended.hidden = true;
      // A window the layer did not remove itself has gone from under it.
      const observer = new MutationObserver(function(records) {
        records.forEach(function(record) {
          record.removedNodes.forEach(function(node) {
            if (node.classList && node.classList.contains('vcl-window') && node.dataset.handle) {
              const id = Number(node.dataset.handle);
              if (live.elements.has(id)) {
                live.elements.delete(id);
                VclDesktop.activateNext(id);
                VclToolkit.post(VclNumbers.Gone, id);
              }
            }
          });
        });
      });
      observer.observe(desktop, { childList: true });
      const listening = new AbortController();
      live.watching = { observer: observer, listening: listening };
      desktop.addEventListener('focusin', function(event) {
        const id = VclDesktop.windowOf(event.target);
        const frame = VclPage.get(id);
        if (frame === null) return;
        if (event.target.dataset.handle) frame.vclLastFocus = Number(event.target.dataset.handle);
        VclDesktop.activate(id, false);
      }, { signal: listening.signal });
      desktop.addEventListener('pointerdown', function(event) {
        const id = VclDesktop.windowOf(event.target);
        if (id !== 0) VclDesktop.activate(id, !event.target.closest('input, button'));
      }, { capture: true, signal: listening.signal });
      // A narrower or shorter view, a phone's turned or a page zoomed, places the windows anew.
      window.addEventListener('resize', function() {
        desktop.querySelectorAll('.vcl-window').forEach(VclPlace.place);
      }, { signal: listening.signal });
    },
    close: function(live) {
      live.watching.observer.disconnect();
      live.watching.listening.abort();
      // The program has ended: the page says so and offers to start it again.
      const ended = document.getElementById('vcl-ended');
      if (ended === null) return;
      ended.hidden = false;
      const again = ended.querySelector('button');
      if (again !== null) again.focus();
    },

    windowOf: function(element) {
      const frame = element !== null ? element.closest('.vcl-window') : null;
      return frame !== null ? Number(frame.dataset.handle) : 0;
    },
    // The window comes to the front and takes the keyboard: back to the control that had it.
    activate: function(id, focus) {
      const live = VclPage.live;
      const frame = VclPage.get(id);
      if (frame === null || frame.dataset.state === 'minimized' || frame.hidden) return;
      if (live.active !== id) {
        const old = VclPage.get(live.active);
        if (old !== null) old.classList.remove('vcl-active');
        live.active = id;
        frame.classList.add('vcl-active');
        frame.style.zIndex = String(++live.z);
      }
      if (focus && !frame.contains(document.activeElement)) {
        // Before the page's first frame, a focus would force its first style and layout inside
        // the program's start: the focus comes once that frame is painted, the page laid out once.
        if (!live.painted) {
          if (!live.focusLater) {
            live.focusLater = true;
            requestAnimationFrame(function() {
              VclToolkit.later(function() {
                live.painted = true;
                if (VclPage.live === live && live.active !== 0) VclDesktop.activate(live.active, true);
              });
            });
          }
          return;
        }
        const order = frame.vclOrder || [];
        const last = VclPage.get(frame.vclLastFocus || 0);
        const target = last !== null ? last : order.map(VclPage.get).find(function(e) { return e !== null; });
        // The window is placed to show its start: the focus does not scroll the page past it.
        if (target) target.focus({ preventScroll: true });
      }
    },
    // The next window to activate once this one is gone or minimised.
    activateNext: function(gone) {
      const live = VclPage.live;
      if (live === null || live.active !== gone) return;
      live.active = 0;
      let best = null;
      live.desktop.querySelectorAll('.vcl-window').forEach(function(w) {
        if (Number(w.dataset.handle) !== gone && !w.hidden && w.dataset.state !== 'minimized'
            && (best === null || Number(w.style.zIndex) > Number(best.style.zIndex))) best = w;
      });
      if (best !== null) VclDesktop.activate(Number(best.dataset.handle), true);
    },
    // The window in front of the others, as a minimised one goes.
    raise: function(frame) {
      frame.style.zIndex = String(++VclPage.live.z);
    },
    // A window's state as its element shows it.
    stateName: function(state) {
      return state === VclNumbers.StateMaximized ? 'maximized' : state === VclNumbers.StateMinimized ? 'minimized' : 'normal';
    },
    // Tab and Shift+Tab go round the window's controls in their order, as on the desktop; Alt+F4
    // closes the window as its close button does, where the system leaves the key to the page.
    onKey: function(event) {
      const frame = event.currentTarget;
      if (event.key === 'F4' && event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey) {
        event.preventDefault();
        frame.querySelector('.vcl-close').click();
        return;
      }
      if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey) return;
      const order = (frame.vclOrder || []).map(VclPage.get).filter(function(e) { return e !== null; });
      if (order.length === 0) return;
      event.preventDefault();
      const at = order.indexOf(document.activeElement);
      const step = event.shiftKey ? order.length - 1 : 1;
      const next = at < 0 ? (event.shiftKey ? order.length - 1 : 0) : (at + step) % order.length;
      order[next].focus();
    },
  },
});
