// The page as the windows' desktop, the window system's part the page plays: which window is
// active and in front, the keyboard's way round a window's controls, a window gone from under the
// layer, and what the page shows once the program has ended.

mergeInto(LibraryManager.library, {
  $VclDesktop__deps: ['$VclPage', '$VclLoop', '$VclNumbers'],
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
                VclLoop.post(VclNumbers.Gone, id);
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
        const window = VclPage.get(id);
        if (window === null) return;
        if (event.target.dataset.handle) window.vclLastFocus = Number(event.target.dataset.handle);
        VclDesktop.activate(id, false);
      }, { signal: listening.signal });
      desktop.addEventListener('pointerdown', function(event) {
        const id = VclDesktop.windowOf(event.target);
        if (id !== 0) VclDesktop.activate(id, !event.target.closest('input, button'));
      }, { capture: true, signal: listening.signal });
      // A narrower or shorter view, a phone's turned or a page zoomed, places the windows anew.
      globalThis.addEventListener('resize', function() {
        desktop.querySelectorAll('.vcl-window').forEach(VclDesktop.place);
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
      const window = element !== null ? element.closest('.vcl-window') : null;
      return window !== null ? Number(window.dataset.handle) : 0;
    },
    // The window comes to the front and takes the keyboard: back to the control that had it.
    activate: function(id, focus) {
      const live = VclPage.live;
      const window = VclPage.get(id);
      if (window === null || window.dataset.state === 'minimized' || window.hidden) return;
      if (live.active !== id) {
        const old = VclPage.get(live.active);
        if (old !== null) old.classList.remove('vcl-active');
        live.active = id;
        window.classList.add('vcl-active');
        window.style.zIndex = String(++live.z);
      }
      if (focus && !window.contains(document.activeElement)) {
        // Before the page's first frame, a focus would force its first style and layout inside
        // the program's start: the focus comes once that frame is painted, the page laid out once.
        if (!live.painted) {
          if (!live.focusLater) {
            live.focusLater = true;
            requestAnimationFrame(function() {
              VclLoop.later(function() {
                live.painted = true;
                if (VclPage.live === live && live.active !== 0) VclDesktop.activate(live.active, true);
              });
            });
          }
          return;
        }
        const order = window.vclOrder || [];
        const last = VclPage.get(window.vclLastFocus || 0);
        const target = last !== null ? last : order.map(VclPage.get).find(function(e) { return e !== null; });
        // The window is placed to show its start: the focus does not scroll the page past it.
        if (target) target.focus({ preventScroll: true });
      }
    },
    // A window goes where the program put it, moved towards the page's top left only as far as
    // the page needs to show it whole; where the page is too small for it, its caption at the
    // page's edge, and the page scrolls to the rest. That keeps the caption and the first field in
    // sight on a phone or at a high zoom, and changes nothing where the window fits.
    place: function(window) {
      const at = window.vclPlace;
      if (!at) return;
      const desktop = VclPage.live.desktop;
      const left = Math.max(0, Math.min(at[0], desktop.clientWidth - at[2]));
      const top = Math.max(0, Math.min(at[1], desktop.clientHeight - at[3]));
      window.style.left = left + 'px';
      window.style.top = top + 'px';
    },
    // The caption pressed by a pointer or a finger moves a window shown normally with it, as
    // far as the page shows it whole; the place is kept when the view changes.
    drag: function(window, caption, event) {
      if (window.dataset.state !== 'normal' || !window.vclPlace) return;
      const from = [event.clientX, event.clientY];
      const start = [parseFloat(window.style.left) || 0, parseFloat(window.style.top) || 0];
      const pointer = event.pointerId;
      caption.setPointerCapture(pointer);
      const move = function(e) {
        if (e.pointerId !== pointer || window.dataset.state !== 'normal') return;
        window.vclPlace[0] = Math.round(start[0] + e.clientX - from[0]);
        window.vclPlace[1] = Math.round(start[1] + e.clientY - from[1]);
        VclDesktop.place(window);
      };
      const end = function(e) {
        if (e.pointerId !== pointer) return;
        // Where the page held it in, it stays where it is seen.
        window.vclPlace[0] = parseFloat(window.style.left) || 0;
        window.vclPlace[1] = parseFloat(window.style.top) || 0;
        caption.removeEventListener('pointermove', move);
        caption.removeEventListener('pointerup', end);
        caption.removeEventListener('pointercancel', end);
      };
      caption.addEventListener('pointermove', move);
      caption.addEventListener('pointerup', end);
      caption.addEventListener('pointercancel', end);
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
    raise: function(window) {
      window.style.zIndex = String(++VclPage.live.z);
    },
    // A window's state as its element shows it.
    stateName: function(state) {
      return state === VclNumbers.StateMaximized ? 'maximized' : state === VclNumbers.StateMinimized ? 'minimized' : 'normal';
    },
    // Tab and Shift+Tab go round the window's controls in their order, as on the desktop; Alt+F4
    // closes the window as its close button does, where the system leaves the key to the page.
    onKey: function(event) {
      const window = event.currentTarget;
      if (event.key === 'F4' && event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey) {
        event.preventDefault();
        window.querySelector('.vcl-close').click();
        return;
      }
      if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey) return;
      const order = (window.vclOrder || []).map(VclPage.get).filter(function(e) { return e !== null; });
      if (order.length === 0) return;
      event.preventDefault();
      const at = order.indexOf(document.activeElement);
      const step = event.shiftKey ? order.length - 1 : 1;
      const next = at < 0 ? (event.shiftKey ? order.length - 1 : 0) : (at + step) % order.length;
      order[next].focus();
    },
  },
});
