// Every access of the layer to the page: its windows, controls and error boxes as page elements,
// the events they raise, and the one text conversion to and from the program's memory. The page's
// handlers never call into the program: they queue an event, and the program's loop, waiting in
// web_wait_event, takes it (the program sleeps there through Asyncify).

mergeInto(LibraryManager.library, {
  $VclPage__deps: ['malloc'],
  // The library's objects are written out as literals, so what is made with "new" is made here,
  // as the script loads, when it also knows where it came from.
  $VclPage__postset: 'VclPage.init();',
  $VclPage: {
    init: function() {
      VclPage.script = typeof document !== 'undefined' && document.currentScript ? document.currentScript.src : '';
      VclPage.elements = new Map(); // id -> element
      VclPage.encoder = new TextEncoder();
      VclPage.decoder = new TextDecoder('utf-8');
    },
    script: '',
    elements: null,
    next: 1,
    queue: [], // [kind, id] pairs, oldest first
    waiter: null,
    desktop: null,
    removing: false, // the layer itself removes an element
    active: 0, // the window the user works in
    z: 1,
    encoder: null,
    decoder: null,
    // What the program's events are, as web_wait_event reports them.
    CLICK: 1, CLOSE: 2, OK: 3, TIMER: 4, GONE: 5,

    // A text of the program's memory, UTF-8, as the page's string; a malformed sequence becomes
    // U+FFFD.
    string: function(ptr, length) {
      return length ? VclPage.decoder.decode(HEAPU8.subarray(ptr, ptr + length)) : '';
    },
    // A string of the page handed to the program as UTF-8 it frees; a lone surrogate becomes
    // U+FFFD.
    give: function(text, lengthPtr) {
      const room = text.length * 3 + 1;
      const ptr = _malloc(room);
      const written = VclPage.encoder.encodeInto(text, HEAPU8.subarray(ptr, ptr + room)).written;
      HEAPU32[lengthPtr >> 2] = written;
      return ptr;
    },
    // How a field shows a text: every line break and NUL as a visible sign of its own, one for
    // one, so that a position in the field is the same position in the text.
    shown: function(text) {
      return text.replace(/[\r\n\0]/g, function(c) {
        return c === '\r' ? '\u240D' : c === '\n' ? '\u240A' : '\u2400';
      });
    },
    // A system colour drawn opaque: some browsers give Highlight an alpha, and text drawn in it
    // would then take on whatever lies under it.
    opaque: function(css) {
      const flat = 'rgb(from ' + css + ' r g b / 1)';
      return typeof CSS !== 'undefined' && CSS.supports('color', flat) ? flat : css;
    },
    later: function(run) {
      const channel = new MessageChannel();
      channel.port1.onmessage = function() { channel.port1.close(); run(); };
      channel.port2.postMessage(0);
    },
    // The program, asleep waiting for an event, handles it at once, inside the page's handler
    // that raised it; the page's handlers themselves call nothing of the program, so it is never
    // entered twice.
    post: function(kind, id) {
      VclPage.queue.push([kind, id]);
      if (VclPage.waiter !== null) {
        const wake = VclPage.waiter;
        VclPage.waiter = null;
        wake(VclPage.take());
      }
    },
    take: function() {
      const event = VclPage.queue.shift();
      return event === undefined ? 0 : (event[1] << 3) | event[0];
    },
    add: function(element) {
      const id = VclPage.next++;
      element.dataset.handle = String(id);
      // A screen reader's view finds the element by it (AT-SPI gives the id as an attribute).
      element.id = 'vcl-' + id;
      VclPage.elements.set(id, element);
      return id;
    },
    get: function(id) {
      const element = VclPage.elements.get(id);
      return element !== undefined && element.isConnected ? element : null;
    },
    make: function(tag, className, parent) {
      const element = document.createElement(tag);
      if (className) element.className = className;
      if (parent) parent.appendChild(element);
      return element;
    },
    remove: function(id) {
      const element = VclPage.elements.get(id);
      VclPage.elements.delete(id);
      if (element !== undefined) {
        VclPage.removing = true;
        element.remove();
        VclPage.removing = false;
      }
    },
    windowOf: function(element) {
      const window = element !== null ? element.closest('.vcl-window') : null;
      return window !== null ? Number(window.dataset.handle) : 0;
    },
    // The window comes to the front and takes the keyboard: back to the control that had it.
    activate: function(id, focus) {
      const window = VclPage.get(id);
      if (window === null || window.dataset.state === 'minimized' || window.hidden) return;
      if (VclPage.active !== id) {
        const old = VclPage.get(VclPage.active);
        if (old !== null) old.classList.remove('vcl-active');
        VclPage.active = id;
        window.classList.add('vcl-active');
        window.style.zIndex = String(++VclPage.z);
      }
      if (focus && !window.contains(document.activeElement)) {
        const order = window.vclOrder || [];
        const last = VclPage.get(window.vclLastFocus || 0);
        const target = last !== null ? last : order.map(VclPage.get).find(function(e) { return e !== null; });
        if (target) target.focus();
      }
    },
    // The next window to activate once this one is gone or minimised.
    activateNext: function(gone) {
      if (VclPage.active !== gone) return;
      VclPage.active = 0;
      let best = null;
      VclPage.desktop.querySelectorAll('.vcl-window').forEach(function(w) {
        if (Number(w.dataset.handle) !== gone && !w.hidden && w.dataset.state !== 'minimized'
            && (best === null || Number(w.style.zIndex) > Number(best.style.zIndex))) best = w;
      });
      if (best !== null) VclPage.activate(Number(best.dataset.handle), true);
    },
    // Tab and Shift+Tab go round the window's controls in their order, as on the desktop.
    onKey: function(event) {
      if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey) return;
      const window = event.currentTarget;
      const order = (window.vclOrder || []).map(VclPage.get).filter(function(e) { return e !== null; });
      if (order.length === 0) return;
      event.preventDefault();
      const at = order.indexOf(document.activeElement);
      const step = event.shiftKey ? order.length - 1 : 1;
      const next = at < 0 ? (event.shiftKey ? order.length - 1 : 0) : (at + step) % order.length;
      order[next].focus();
    },

    // An edit control holds its text itself: the page's <input> would drop a line break, so it
    // shows the text with visible signs for them and keeps the text as it came.
    editInput: function(event) {
      const input = event.currentTarget;
      const shown = input.value;
      if (input.vclPending !== null && VclPage.shown(input.vclPending) === shown) {
        input.vclHeld = input.vclPending;
      } else if ((event.inputType === 'historyUndo' || event.inputType === 'historyRedo')
          && input.vclStates.has(shown)) {
        input.vclHeld = input.vclStates.get(shown);
      } else {
        // What the user changed is what differs from what was shown, taken as typed.
        const old = input.vclShown;
        const held = input.vclHeld;
        let first = 0;
        const most = Math.min(old.length, shown.length);
        while (first < most && old.charCodeAt(first) === shown.charCodeAt(first)) ++first;
        let last = 0;
        while (last < most - first
            && old.charCodeAt(old.length - 1 - last) === shown.charCodeAt(shown.length - 1 - last)) ++last;
        input.vclHeld = held.slice(0, first) + shown.slice(first, shown.length - last)
            + held.slice(held.length - last);
      }
      input.vclPending = null;
      input.vclShown = shown;
      VclPage.remember(input);
    },
    // The states the field has been in, so that undo and redo give back the texts as they were.
    remember: function(input) {
      input.vclStates.delete(input.vclShown);
      input.vclStates.set(input.vclShown, input.vclHeld);
      let size = 0;
      input.vclStates.forEach(function(held) { size += held.length; });
      for (const key of input.vclStates.keys()) {
        if (input.vclStates.size <= 2 || size <= (8 << 20)) break;
        size -= input.vclStates.get(key).length;
        input.vclStates.delete(key);
      }
    },
    editPaste: function(event) {
      const input = event.currentTarget;
      const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
      event.preventDefault();
      const first = input.selectionStart, end = input.selectionEnd;
      input.vclPending = input.vclHeld.slice(0, first) + text + input.vclHeld.slice(end);
      // Through the editor, so that undo takes it back as one step.
      if (!document.execCommand('insertText', false, VclPage.shown(text))) {
        input.setRangeText(VclPage.shown(text), first, end, 'end');
        input.dispatchEvent(new InputEvent('input', { inputType: 'insertFromPaste' }));
      }
    },
    editCopy: function(event) {
      const input = event.currentTarget;
      if (!event.clipboardData || input.selectionStart === input.selectionEnd) return;
      event.clipboardData.setData('text/plain', input.vclHeld.slice(input.selectionStart, input.selectionEnd));
      event.preventDefault();
      if (event.type === 'cut') document.execCommand('delete');
    },
  },

  web_start__deps: ['$VclPage'],
  web_start: function() {
    if (VclPage.desktop !== null) return;
    let desktop = document.getElementById('vcl-desktop');
    if (desktop === null) desktop = VclPage.make('main', '', document.body);
    desktop.id = 'vcl-desktop';
    desktop.classList.add('vcl-desktop');
    VclPage.desktop = desktop;
    const ended = document.getElementById('vcl-ended');
    if (ended !== null) ended.hidden = true;
    // A window the layer did not remove itself has gone from under it.
    new MutationObserver(function(records) {
      records.forEach(function(record) {
        record.removedNodes.forEach(function(node) {
          if (node.classList && node.classList.contains('vcl-window') && node.dataset.handle) {
            const id = Number(node.dataset.handle);
            if (VclPage.elements.has(id)) {
              VclPage.elements.delete(id);
              VclPage.activateNext(id);
              VclPage.post(VclPage.GONE, id);
            }
          }
        });
      });
    }).observe(desktop, { childList: true });
    desktop.addEventListener('focusin', function(event) {
      const id = VclPage.windowOf(event.target);
      const window = VclPage.get(id);
      if (window === null) return;
      if (event.target.dataset.handle) window.vclLastFocus = Number(event.target.dataset.handle);
      VclPage.activate(id, false);
    });
    desktop.addEventListener('pointerdown', function(event) {
      const id = VclPage.windowOf(event.target);
      if (id !== 0) VclPage.activate(id, !event.target.closest('input, button'));
    }, true);
  },

  web_stop__deps: ['$VclPage'],
  web_stop: function() {
    if (VclPage.desktop === null) return;
    Array.from(VclPage.elements.keys()).forEach(VclPage.remove);
    // The program has ended: the page says so and offers to start it again.
    let ended = document.getElementById('vcl-ended');
    if (ended === null) {
      ended = VclPage.make('section', 'vcl-ended', VclPage.desktop);
      ended.id = 'vcl-ended';
      ended.setAttribute('aria-live', 'polite');
      VclPage.make('p', '', ended).textContent = 'Das Programm wurde beendet.';
      const again = VclPage.make('button', '', ended);
      again.type = 'button';
      again.textContent = 'Neu starten';
      again.addEventListener('click', function() { location.reload(); });
    }
    ended.hidden = false;
    ended.querySelector('button').focus();
  },

  web_executable_path__deps: ['$VclPage'],
  web_executable_path: function(lengthPtr) {
    return VclPage.give(VclPage.script.replace(/[?#].*$/, ''), lengthPtr);
  },

  // The next event; with wait, the program sleeps until there is one.
  web_next_event__deps: ['$VclPage'],
  web_next_event: function() { return VclPage.take(); },
  web_wait_event__deps: ['$VclPage', '$Asyncify'],
  web_wait_event: function() {
    return Asyncify.handleSleep(function(wake) {
      if (VclPage.queue.length > 0) {
        wake(VclPage.take());
      } else {
        VclPage.waiter = wake;
      }
    });
  },
  // Lets the browser handle what it has waiting, input and layout included.
  web_yield__deps: ['$VclPage', '$Asyncify'],
  web_yield: function() {
    return Asyncify.handleSleep(function(wake) { VclPage.later(function() { wake(0); }); });
  },
  // Waits until the browser has painted what the program has set.
  web_painted__deps: ['$Asyncify'],
  web_painted: function() {
    return Asyncify.handleSleep(function(wake) {
      requestAnimationFrame(function() { requestAnimationFrame(function() { wake(0); }); });
    });
  },
  web_timer__deps: ['$VclPage'],
  web_timer: function(ms, token) {
    return setTimeout(function() { VclPage.post(VclPage.TIMER, token); }, ms);
  },
  web_cancel_timer: function(handle) { clearTimeout(handle); },

  web_window_create__deps: ['$VclPage'],
  web_window_create: function() {
    const window = VclPage.make('section', 'vcl-window', null);
    const id = VclPage.add(window);
    window.hidden = true;
    window.dataset.state = 'normal';
    window.setAttribute('role', 'dialog');
    window.vclOrder = [];
    window.vclLastFocus = 0;
    const caption = VclPage.make('div', 'vcl-caption', window);
    const title = VclPage.make('span', 'vcl-title', caption);
    title.id = 'vcl-title-' + id;
    window.setAttribute('aria-labelledby', title.id);
    const close = VclPage.make('button', 'vcl-close', caption);
    close.type = 'button';
    close.tabIndex = -1;
    close.setAttribute('aria-label', 'Schließen');
    close.title = 'Schließen';
    close.addEventListener('click', function() {
      // The window leaves the screen at once, as on the desktop; the program hears of it next.
      window.hidden = true;
      VclPage.activateNext(id);
      VclPage.post(VclPage.CLOSE, id);
    });
    caption.addEventListener('dblclick', function(event) {
      if (event.target !== close) window.dataset.state = window.dataset.state === 'maximized' ? 'normal' : 'maximized';
    });
    caption.addEventListener('pointerdown', function(event) {
      // A press on the caption activates without taking the focus from the window's control.
      if (event.target !== close) event.preventDefault();
      if (window.dataset.state === 'minimized') {
        window.dataset.state = 'normal';
        VclPage.activate(id, true);
      }
    });
    VclPage.make('div', 'vcl-client', window);
    const description = VclPage.make('span', 'vcl-description', window);
    description.id = 'vcl-description-' + id;
    description.hidden = true;
    window.addEventListener('keydown', VclPage.onKey);
    VclPage.desktop.appendChild(window);
    return id;
  },
  web_window_destroy__deps: ['$VclPage'],
  web_window_destroy: function(id) {
    VclPage.activateNext(id);
    VclPage.remove(id);
  },
  web_window_set_bounds__deps: ['$VclPage'],
  web_window_set_bounds: function(id, left, top, width, height) {
    const window = VclPage.get(id);
    if (window === null) return;
    window.style.left = Math.max(0, left) + 'px';
    window.style.top = Math.max(0, top) + 'px';
    window.style.width = width + 'px';
    window.style.height = height + 'px';
  },
  web_window_set_caption__deps: ['$VclPage'],
  web_window_set_caption: function(id, ptr, length) {
    const window = VclPage.get(id);
    if (window !== null) window.querySelector('.vcl-title').textContent = VclPage.string(ptr, length);
  },
  web_window_caption__deps: ['$VclPage'],
  web_window_caption: function(id, lengthPtr) {
    const window = VclPage.get(id);
    return VclPage.give(window !== null ? window.querySelector('.vcl-title').textContent : '', lengthPtr);
  },
  web_window_set_color__deps: ['$VclPage'],
  web_window_set_color: function(id, ptr, length) {
    const window = VclPage.get(id);
    if (window !== null) window.querySelector('.vcl-client').style.backgroundColor = VclPage.opaque(VclPage.string(ptr, length));
  },
  web_window_set_tab_order__deps: ['$VclPage'],
  web_window_set_tab_order: function(id, ids, count) {
    const window = VclPage.get(id);
    if (window === null) return;
    window.vclOrder = Array.from(HEAP32.subarray(ids >> 2, (ids >> 2) + count));
    // The page's own order is the tab order too, which a screen reader reads in.
    const client = window.querySelector('.vcl-client');
    window.vclOrder.forEach(function(control) {
      const element = VclPage.get(control);
      if (element !== null) client.appendChild(element);
    });
  },
  // 0 normal, 1 maximised, 2 minimised: a minimised window shows its caption only and does not
  // take the focus.
  web_window_show__deps: ['$VclPage'],
  web_window_show: function(id, state) {
    const window = VclPage.get(id);
    if (window === null) return;
    window.dataset.state = state === 1 ? 'maximized' : state === 2 ? 'minimized' : 'normal';
    window.hidden = false;
    if (state === 2) {
      window.style.zIndex = String(++VclPage.z);
      VclPage.activateNext(id);
    } else {
      VclPage.activate(id, true);
    }
  },
  web_window_state__deps: ['$VclPage'],
  web_window_state: function(id) {
    const window = VclPage.get(id);
    const state = window !== null ? window.dataset.state : 'normal';
    return state === 'maximized' ? 1 : state === 'minimized' ? 2 : 0;
  },
  // The window brought to the front and given the keyboard, as switching to it from another does.
  web_window_activate__deps: ['$VclPage'],
  web_window_activate: function(id) { VclPage.activate(id, true); },
  web_window_active__deps: ['$VclPage'],
  web_window_active: function() { return VclPage.get(VclPage.active) !== null ? VclPage.active : 0; },

  web_edit_create__deps: ['$VclPage'],
  web_edit_create: function(windowId) {
    const window = VclPage.get(windowId);
    const input = VclPage.make('input', 'vcl-edit', window !== null ? window.querySelector('.vcl-client') : null);
    input.type = 'text';
    input.spellcheck = false;
    input.autocomplete = 'off';
    input.setAttribute('autocapitalize', 'off');
    input.vclHeld = '';
    input.vclShown = '';
    input.vclPending = null;
    input.vclStates = new Map();
    input.addEventListener('input', VclPage.editInput);
    input.addEventListener('paste', VclPage.editPaste);
    input.addEventListener('copy', VclPage.editCopy);
    input.addEventListener('cut', VclPage.editCopy);
    return VclPage.add(input);
  },
  web_button_create__deps: ['$VclPage'],
  web_button_create: function(windowId) {
    const window = VclPage.get(windowId);
    const button = VclPage.make('button', 'vcl-button', window !== null ? window.querySelector('.vcl-client') : null);
    button.type = 'button';
    const id = VclPage.add(button);
    button.addEventListener('click', function() { VclPage.post(VclPage.CLICK, id); });
    return id;
  },
  web_control_destroy__deps: ['$VclPage'],
  web_control_destroy: function(id) { VclPage.remove(id); },
  web_control_set_bounds__deps: ['$VclPage'],
  web_control_set_bounds: function(id, left, top, width, height) {
    const element = VclPage.get(id);
    if (element === null) return;
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    element.style.width = width + 'px';
    element.style.height = height + 'px';
  },
  web_control_set_text__deps: ['$VclPage'],
  web_control_set_text: function(id, ptr, length) {
    const element = VclPage.elements.get(id);
    if (element === undefined) return;
    const text = VclPage.string(ptr, length);
    if (element.tagName === 'INPUT') {
      element.vclHeld = text;
      element.vclShown = VclPage.shown(text);
      element.vclPending = null;
      element.value = element.vclShown;
      VclPage.remember(element);
    } else {
      element.textContent = text;
    }
  },
  web_control_text__deps: ['$VclPage'],
  web_control_text: function(id, lengthPtr) {
    const element = VclPage.elements.get(id);
    const text = element === undefined ? '' : element.tagName === 'INPUT' ? element.vclHeld : element.textContent;
    return VclPage.give(text, lengthPtr);
  },

  web_set_font__deps: ['$VclPage'],
  web_set_font: function(id, family, familyLength, pixels, bold, italic, underline, strikeOut, color, colorLength) {
    const element = VclPage.elements.get(id);
    if (element === undefined) return;
    const style = element.classList.contains('vcl-window') ? element.querySelector('.vcl-client').style : element.style;
    style.fontFamily = VclPage.string(family, familyLength);
    style.fontSize = pixels + 'px';
    style.fontWeight = bold ? 'bold' : 'normal';
    style.fontStyle = italic ? 'italic' : 'normal';
    style.textDecorationLine = [underline ? 'underline' : '', strikeOut ? 'line-through' : ''].join(' ').trim() || 'none';
    style.color = VclPage.opaque(VclPage.string(color, colorLength));
  },
  // What a screen reader names and describes an element by; a window without a name of its own
  // is named by its caption.
  web_set_accessible_name__deps: ['$VclPage'],
  web_set_accessible_name: function(id, ptr, length) {
    const element = VclPage.elements.get(id);
    if (element === undefined) return;
    const name = VclPage.string(ptr, length);
    if (name !== '') {
      element.setAttribute('aria-label', name);
    } else {
      element.removeAttribute('aria-label');
    }
  },
  web_set_accessible_description__deps: ['$VclPage'],
  web_set_accessible_description: function(id, ptr, length) {
    const element = VclPage.elements.get(id);
    if (element === undefined) return;
    const window = element.closest('.vcl-window');
    const text = VclPage.string(ptr, length);
    let description = document.getElementById('vcl-description-' + id);
    if (description === null && window !== null) {
      description = VclPage.make('span', 'vcl-description', window);
      description.id = 'vcl-description-' + id;
      description.hidden = true;
    }
    if (description === null) return;
    description.textContent = text;
    if (text !== '') {
      element.setAttribute('aria-describedby', description.id);
    } else {
      element.removeAttribute('aria-describedby');
    }
  },

  // The program's icon, RGBA pixels, as the page's icon.
  web_set_icon__deps: ['$VclPage'],
  web_set_icon: function(pixels, width, height) {
    if (typeof document.createElement('canvas').getContext !== 'function') return 0;
    // Drawn once the window is on screen: the tab's icon need not hold up the program's start.
    const rgba = HEAPU8.slice(pixels, pixels + width * height * 4);
    setTimeout(function() {
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const context = canvas.getContext('2d');
      if (context === null) return;
      const image = context.createImageData(width, height);
      image.data.set(rgba);
      context.putImageData(image, 0, 0);
      canvas.toBlob(function(blob) {
        if (blob === null) return;
        let link = document.querySelector('link[rel="icon"]');
        if (link === null) {
          link = document.createElement('link');
          link.rel = 'icon';
          document.head.appendChild(link);
        }
        link.type = 'image/png';
        link.href = URL.createObjectURL(blob);
      }, 'image/png');
    }, 0);
    return 1;
  },

  // A modal box over its owner: a stop sign, the text as text, one OK. The rest of the page is
  // inert while it is open, and the focus goes back where it was when it closes.
  web_box_show__deps: ['$VclPage'],
  web_box_show: function(owner, title, titleLength, text, textLength) {
    const box = VclPage.make('dialog', 'vcl-box', null);
    const id = VclPage.add(box);
    box.setAttribute('role', 'alertdialog');
    box.dataset.owner = String(owner);
    box.vclReturnFocus = document.activeElement;
    const caption = VclPage.make('div', 'vcl-caption', box);
    const heading = VclPage.make('h2', 'vcl-title', caption);
    heading.id = 'vcl-box-title-' + id;
    heading.textContent = VclPage.string(title, titleLength);
    box.setAttribute('aria-labelledby', heading.id);
    const body = VclPage.make('div', 'vcl-box-body', box);
    const svg = 'http://www.w3.org/2000/svg';
    const icon = document.createElementNS(svg, 'svg');
    icon.setAttribute('class', 'vcl-stop');
    icon.setAttribute('viewBox', '0 0 32 32');
    icon.setAttribute('width', '32');
    icon.setAttribute('height', '32');
    icon.setAttribute('role', 'img');
    icon.setAttribute('aria-label', 'Fehler');
    const circle = document.createElementNS(svg, 'circle');
    circle.setAttribute('cx', '16');
    circle.setAttribute('cy', '16');
    circle.setAttribute('r', '15');
    icon.appendChild(circle);
    const cross = document.createElementNS(svg, 'path');
    cross.setAttribute('d', 'M10 10 L22 22 M22 10 L10 22');
    icon.appendChild(cross);
    body.appendChild(icon);
    const message = VclPage.make('p', 'vcl-box-text', body);
    message.id = 'vcl-box-text-' + id;
    message.textContent = VclPage.string(text, textLength);
    box.setAttribute('aria-describedby', message.id);
    const buttons = VclPage.make('div', 'vcl-box-buttons', box);
    const ok = VclPage.make('button', 'vcl-box-ok', buttons);
    ok.type = 'button';
    ok.textContent = 'OK';
    ok.addEventListener('click', function() { VclPage.post(VclPage.OK, id); });
    // Escape answers the box as its one button does.
    box.addEventListener('cancel', function(event) {
      event.preventDefault();
      VclPage.post(VclPage.OK, id);
    });
    document.body.appendChild(box);
    const ownerWindow = VclPage.get(owner);
    if (ownerWindow !== null && !ownerWindow.hidden) {
      const rect = ownerWindow.getBoundingClientRect();
      box.classList.add('vcl-owned');
      box.style.left = Math.max(0, rect.left + rect.width / 2) + 'px';
      box.style.top = Math.max(0, rect.top + rect.height / 2) + 'px';
    }
    box.showModal();
    ok.focus();
    return id;
  },
  web_box_close__deps: ['$VclPage'],
  web_box_close: function(id) {
    const box = VclPage.get(id);
    if (box === null) return;
    const back = box.vclReturnFocus;
    box.close();
    VclPage.remove(id);
    if (back && back.isConnected && typeof back.focus === 'function') back.focus();
  },
});
