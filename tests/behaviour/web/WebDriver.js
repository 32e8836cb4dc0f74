// The behaviour suite's driver on the page, a library as the backend's are (WebDriver.cpp has the
// other half): what it reads and sets of the page's elements, the page's own state a user sees
// only as its effect (the active window, a window's state), the other program it copies from and
// pastes into, and the sleeps: for run.mjs's input and readings, for the browser's painting, and
// for the page's loop to go on.

mergeInto(LibraryManager.library, {
  $Driver__deps: ['$VclPage', '$VclToolkit', '$Asyncify'],
  $Driver__postset: 'Driver.init();',
  $Driver: {
    clicks: null, // element number -> how many clicks it has had
    watching: false, // whether shown boxes are noted
    shownBoxes: [], // the boxes shown that the driver has not looked at yet, oldest first
    offered: '', // what the other program copies
    pasted: '', // what the other program got when the user last pasted there
    init: function() {
      Driver.clicks = new Map();
      document.addEventListener('click', function(event) {
        const handle = event.target.dataset ? event.target.dataset.handle : undefined;
        if (handle !== undefined) Driver.clicks.set(handle, (Driver.clicks.get(handle) || 0) + 1);
      }, true);
      // The other program, beside the layer's windows: it copies its text whole, and takes a
      // pasted text whole.
      const other = document.getElementById('other-program');
      other.addEventListener('copy', function(event) {
        event.clipboardData.setData('text/plain', Driver.offered);
        event.preventDefault();
      });
      other.addEventListener('paste', function(event) {
        Driver.pasted = event.clipboardData.getData('text/plain');
        event.preventDefault();
      });
    },
    // The suite sleeps until then calls back with a value. Meanwhile the page's loop is free: the
    // program is not inside, and what came while it was is handed over once its stack is put away,
    // as the page does when main has returned. Once awake, the program is inside again.
    sleep: function(then) {
      // A handler the page called while a row sleeps cannot sleep too: Asyncify keeps one stack.
      if (Asyncify.state === Asyncify.State.Normal && Asyncify.currData) throw new Error('the suite sleeps inside a handler of the page\'s loop');
      return Asyncify.handleSleep(function(wake) {
        const live = VclPage.live;
        if (live !== null) {
          live.inside = false;
          if (live.running) Promise.resolve().then(function() { if (VclPage.live === live && !live.inside) VclToolkit.deliver(live); });
        }
        then(function(value) {
          if (VclPage.live !== null) VclPage.live.inside = true;
          wake(value);
        });
      });
    },
    element: function(id) {
      return document.querySelector('[data-handle="' + id + '"]');
    },
    // The box as a person reads it: title, text, icon, how many buttons and what the first says;
    // and the window that owns it.
    readBox: function(id) {
      const box = Driver.element(id);
      if (box === null || !box.open) return '';
      const buttons = box.querySelectorAll('button');
      const stop = box.querySelector('svg.vcl-stop');
      return [box.querySelector('.vcl-title').textContent, box.querySelector('.vcl-box-text').textContent,
        stop !== null && stop.getClientRects().length > 0 ? 'stop' : '', String(buttons.length),
        buttons.length > 0 ? buttons[0].textContent : '', box.dataset.owner || '0'].join('\x1f');
    },
    // Input and readings run.mjs gives (the page's Module.drive sends the request).
    ask: function(request) {
      if (request.startsWith('box ')) return Promise.resolve(Driver.readBox(request.slice(4)));
      if (request === 'type') return Module.drive('type ' + Driver.offered);
      if (request === 'copy' || request === 'paste') {
        const rect = document.getElementById('other-program').getBoundingClientRect();
        request += ' ' + Math.round(rect.left + rect.width / 2) + ' ' + Math.round(rect.top + rect.height / 2);
      }
      if (!request.startsWith('paste ')) return Module.drive(request);
      Driver.pasted = '';
      return Module.drive(request).then(function() { return Driver.pasted; });
    },
  },

  // Asks run.mjs for input or a reading, sleeping until it is done; the answer's fields are
  // separated by U+001F.
  driver_ask__deps: ['$Driver'],
  driver_ask: function(request, length, answerLength) {
    return Driver.sleep(function(wake) {
      Driver.ask(VclPage.string(request, length)).then(function(answer) { wake(VclPage.give(answer, answerLength)); });
    });
  },
  // Sleeps until the browser has painted what the program has set.
  driver_painted__deps: ['$Driver'],
  driver_painted: function() {
    return Driver.sleep(function(wake) {
      requestAnimationFrame(function() { requestAnimationFrame(function() { wake(0); }); });
    });
  },
  // Sleeps while the browser handles what it has waiting, input and observers included.
  driver_yield__deps: ['$Driver', '$VclToolkit'],
  driver_yield: function() {
    return Driver.sleep(function(wake) { VclToolkit.later(function() { wake(0); }); });
  },
  // Sleeps for that long, while the page's loop runs.
  driver_wait__deps: ['$Driver'],
  driver_wait: function(ms) {
    return Driver.sleep(function(wake) { setTimeout(function() { wake(0); }, ms); });
  },
  // Hands over what waits in the page's queue, as the page's loop does, from inside the suite's
  // program, which is inside again after it.
  driver_deliver__deps: ['$VclPage', '$VclToolkit'],
  driver_deliver: function() {
    const live = VclPage.live;
    if (live === null) return;
    VclToolkit.deliver(live);
    if (VclPage.live === live) live.inside = true;
  },
  // Whether the program has handed the loop to the page, and it has not ended.
  driver_loop_running__deps: ['$VclPage'],
  driver_loop_running: function() { return VclPage.live !== null && VclPage.live.running ? 1 : 0; },

  // The middle of the element or of its part, and whether it has a size.
  driver_rect__deps: ['$Driver'],
  driver_rect: function(id, part, partLength, out) {
    let target = Driver.element(id);
    const selector = VclPage.string(part, partLength);
    if (target !== null && selector !== '') target = target.querySelector(selector);
    if (target === null) return 0;
    const rect = target.getBoundingClientRect();
    HEAP32[out >> 2] = Math.round(rect.left + rect.width / 2);
    HEAP32[(out >> 2) + 1] = Math.round(rect.top + rect.height / 2);
    return rect.width > 0 && rect.height > 0 ? 1 : 0;
  },
  // Whether a click in the middle of the element's part would reach it.
  driver_reachable__deps: ['$Driver'],
  driver_reachable: function(id, part, partLength) {
    const target = Driver.element(id).querySelector(VclPage.string(part, partLength));
    const rect = target.getBoundingClientRect();
    const hit = document.elementFromPoint(rect.left + rect.width / 2, rect.top + rect.height / 2);
    return hit !== null && target.contains(hit) && target.closest('[inert]') === null
      && document.querySelector('dialog[open]') === null ? 1 : 0;
  },
  // The part's own click, as its accessible action gives it.
  driver_press__deps: ['$Driver'],
  driver_press: function(id, part, partLength) {
    Driver.element(id).querySelector(VclPage.string(part, partLength)).click();
  },
  driver_clicks__deps: ['$Driver'],
  driver_clicks: function(id) { return Driver.clicks.get(String(id)) || 0; },
  driver_focus__deps: ['$Driver'],
  driver_focus: function(id) { Driver.element(id).focus(); },
  driver_focused: function() {
    const focused = document.activeElement;
    return focused !== null && focused.dataset && focused.dataset.handle ? Number(focused.dataset.handle) : 0;
  },
  driver_selection__deps: ['$Driver'],
  driver_selection: function(id, end) {
    const input = Driver.element(id);
    return end ? input.selectionEnd : input.selectionStart;
  },
  driver_select__deps: ['$Driver'],
  driver_select: function(id, first, end) { Driver.element(id).setSelectionRange(first, end); },
  // Whether the field's element shows the text, with its visible signs for line breaks and NULs.
  driver_shows__deps: ['$Driver'],
  driver_shows: function(id, text, length) {
    const element = Driver.element(id);
    if (element === null) return 0;
    if (element.tagName !== 'INPUT') return 1;
    const signs = VclPage.string(text, length).replace(/[\r\n\0]/g,
      function(c) { return c === '\r' ? '\u2190' : c === '\n' ? '\u00B6' : '\u00A4'; });
    return element.value === signs ? 1 : 0;
  },
  driver_remove__deps: ['$Driver'],
  driver_remove: function(id) { Driver.element(id).remove(); },
  driver_visible__deps: ['$Driver'],
  driver_visible: function(id) {
    const element = Driver.element(id);
    return element !== null && !element.hidden && element.getClientRects().length > 0 ? 1 : 0;
  },
  driver_present__deps: ['$Driver'],
  driver_present: function(id) { return Driver.element(id) !== null ? 1 : 0; },
  // A colour as the page paints it: of the element's part, or a CSS colour's value on the page
  // (element 0); 0xRRGGBB, or -1 when it cannot be read.
  driver_colour__deps: ['$Driver'],
  driver_colour: function(id, part, partLength, css, cssLength) {
    const which = VclPage.string(part, partLength);
    let target;
    if (id === 0) {
      target = document.createElement('span');
      target.style.backgroundColor = VclPage.string(css, cssLength);
      document.getElementById('vcl-desktop').appendChild(target);
    } else {
      target = Driver.element(id);
      if (target !== null && which === 'client') target = target.querySelector('.vcl-client');
    }
    if (!target) return -1;
    const style = getComputedStyle(target);
    const value = which === 'text' ? style.color : style.backgroundColor;
    if (id === 0) target.remove();
    // A colour the page made opaque from a system colour is computed in the colour() form, with
    // channels from 0 to 1.
    const srgb = /^color\(srgb ([\d.e-]+) ([\d.e-]+) ([\d.e-]+)/.exec(value);
    if (srgb !== null) {
      const channel = (i) => Math.round(Math.min(1, Math.max(0, Number(srgb[i]))) * 255);
      return (channel(1) << 16) | (channel(2) << 8) | channel(3);
    }
    const match = /rgba?\((\d+), (\d+), (\d+)/.exec(value);
    return match === null ? -1 : (Number(match[1]) << 16) | (Number(match[2]) << 8) | Number(match[3]);
  },
  // The font the browser draws the element's text with: whether a narrow and a wide letter take
  // the same advance in it, its pixel height and styles.
  driver_font__deps: ['$Driver'],
  driver_font: function(id, out) {
    const element = Driver.element(id);
    if (element === null) return;
    const style = getComputedStyle(element);
    const context = document.createElement('canvas').getContext('2d');
    context.font = style.fontStyle + ' ' + style.fontWeight + ' ' + style.fontSize + ' ' + style.fontFamily;
    const drawn = [context.measureText('i').width === context.measureText('W').width,
      Math.round(parseFloat(style.fontSize)), Number(style.fontWeight) >= 600, style.fontStyle === 'italic',
      style.textDecorationLine.includes('underline'), style.textDecorationLine.includes('line-through')];
    drawn.forEach(function(value, i) { HEAP32[(out >> 2) + i] = Number(value); });
  },
  // The first family of the element's computed font, as the name it asks for: a CSS string
  // unquoted, or a name as it stands.
  driver_face__deps: ['$Driver'],
  driver_face: function(id, length) {
    const element = Driver.element(id);
    let face = '';
    if (element !== null) {
      const families = getComputedStyle(element).fontFamily;
      if (families.startsWith('"') || families.startsWith("'")) {
        for (let i = 1; i < families.length && families[i] !== families[0]; ++i) {
          if (families[i] === '\\') ++i;
          face += families[i];
        }
      } else {
        face = families.split(',')[0].trim();
      }
    }
    return VclPage.give(face, length);
  },
  // The window's controls in the page's order, which a screen reader reads in; how many.
  driver_reading_order__deps: ['$Driver'],
  driver_reading_order: function(id, out, most) {
    const frame = Driver.element(id);
    if (frame === null) return 0;
    const order = Array.from(frame.querySelectorAll('.vcl-client [data-handle]'),
      function(e) { return Number(e.dataset.handle); });
    order.slice(0, most).forEach(function(handle, i) { HEAP32[(out >> 2) + i] = handle; });
    return order.length;
  },
  // Whether the one window is painted over the other: in one stacking context, a higher z-index
  // is painted over a lower, and of two alike the later.
  driver_above__deps: ['$Driver'],
  driver_above: function(upper, lower) {
    const a = Driver.element(upper), b = Driver.element(lower);
    if (a === null || b === null) return 0;
    const z = function(e) { return Number(getComputedStyle(e).zIndex) || 0; };
    if (z(a) !== z(b)) return z(a) > z(b) ? 1 : 0;
    return b.compareDocumentPosition(a) & Node.DOCUMENT_POSITION_FOLLOWING ? 1 : 0;
  },
  // The text the other program copies; its own field shows another.
  driver_offer__deps: ['$Driver'],
  driver_offer: function(text, length) {
    Driver.offered = VclPage.string(text, length);
    document.getElementById('other-program').value = 'ein Text';
  },

  // What the page's desktop keeps: the state the window shows, the active window, and a switch
  // to a window as the keyboard's window switcher makes it.
  driver_window_state__deps: ['$Driver', '$VclNumbers'],
  driver_window_state: function(id) {
    const frame = VclPage.get(id);
    const state = frame !== null ? frame.dataset.state : 'normal';
    return state === 'maximized' ? VclNumbers.StateMaximized
      : state === 'minimized' ? VclNumbers.StateMinimized : VclNumbers.StateNormal;
  },
  driver_active_window__deps: ['$VclPage'],
  driver_active_window: function() {
    const live = VclPage.live;
    return live !== null && VclPage.get(live.active) !== null ? live.active : 0;
  },
  // Each error box the page shows is noted for the driver, which looks at it from its own rows.
  driver_watch_boxes__deps: ['$Driver'],
  driver_watch_boxes: function() {
    if (Driver.watching) return;
    Driver.watching = true;
    new MutationObserver(function(records) {
      records.forEach(function(record) {
        record.addedNodes.forEach(function(node) {
          if (node.classList && node.classList.contains('vcl-box') && node.dataset.handle) Driver.shownBoxes.push(Number(node.dataset.handle));
        });
      });
    }).observe(document.body, { childList: true });
  },
  driver_next_box__deps: ['$Driver'],
  driver_next_box: function() { return Driver.shownBoxes.length > 0 ? Driver.shownBoxes.shift() : 0; },
  // Whether an error box is on the page: from its showing until its OK has closed it.
  driver_box_open: function() { return document.querySelector('dialog.vcl-box') !== null ? 1 : 0; },
  driver_activate__deps: ['$VclDesktop'],
  driver_activate: function(id) { VclDesktop.activate(id, true); },
});
