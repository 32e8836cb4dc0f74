// What the page's side of the layer shares: the page's elements known by number, the state of
// a running toolkit, and the one text conversion to and from the program's memory. The page's
// handlers hand their events to the loop (WebToolkit.js), which gives them to the program.

mergeInto(LibraryManager.library, {
  $VclPage__deps: ['malloc', 'free'],
  // The library's objects are written out as literals, so what is made with "new" is made here,
  // as the script loads, when it also knows where it came from.
  $VclPage__postset: 'VclPage.init();',
  $VclPage: {
    init: function() {
      VclPage.script = typeof document !== 'undefined' && document.currentScript ? document.currentScript.src : '';
      VclPage.encoder = new TextEncoder();
      VclPage.decoder = new TextDecoder('utf-8', { ignoreBOM: true });
      // A script that runs as it arrives may come before the page it shows the program in: the
      // program starts once both the page and its WebAssembly are there, whichever comes last.
      if (typeof document !== 'undefined' && document.readyState === 'loading') {
        addRunDependency('page');
        document.addEventListener('DOMContentLoaded', function() { removeRunDependency('page'); });
      }
    },
    script: '',
    encoder: null,
    decoder: null,
    // A number is never given twice: an object of an earlier toolkit never reaches an element of
    // a later one.
    next: 1,
    // What a running toolkit keeps, made at its start and dropped at its stop; null without one,
    // and the page's functions then do nothing.
    live: null,

    // A text of the program's memory, UTF-8, as the page's string; a malformed sequence becomes
    // U+FFFD. A byte-order mark at its start is a character of the text, kept as the desktop keeps
    // it (a decoder drops it unless told).
    // A short text of ASCII alone is read byte by byte: the decoder's call costs more than the
    // text, and a command's texts are mostly short.
    string: function(ptr, length) {
      const end = ptr + length;
      if (length <= VclPage.short) {
        let text = '';
        let i = ptr;
        for (; i < end && HEAPU8[i] < 0x80; ++i) text += String.fromCharCode(HEAPU8[i]);
        if (i === end) return text;
      }
      return VclPage.decoder.decode(HEAPU8.subarray(ptr, end));
    },
    // Up to this many characters, a text of ASCII alone is converted in the page's own loop.
    short: 256,
    // A string of the page handed to the program as UTF-8, in memory of the page's that holds it
    // until the next text comes back (the program copies it at once); a lone surrogate becomes
    // U+FFFD. The memory is made once, and again only for a longer text; one kept for a long text
    // goes at the next short one.
    scratch: 0,
    room: 0,
    give: function(text, lengthPtr) {
      const room = text.length * 3 + 1;
      if (room > VclPage.room || (VclPage.room > 65536 && room <= 4096)) {
        _free(VclPage.scratch);
        VclPage.room = Math.max(room, 256);
        VclPage.scratch = _malloc(VclPage.room);
      }
      const ptr = VclPage.scratch;
      HEAPU32[lengthPtr >> 2] = VclPage.ascii(text, ptr)
        ? text.length : VclPage.encoder.encodeInto(text, HEAPU8.subarray(ptr, ptr + room)).written;
      return ptr;
    },
    // Writes a short text of ASCII alone at ptr, as its encoder would; false for any other.
    ascii: function(text, ptr) {
      const length = text.length;
      if (length > VclPage.short) return false;
      for (let i = 0; i < length; ++i) {
        const code = text.charCodeAt(i);
        if (code >= 0x80) return false;
        HEAPU8[ptr + i] = code;
      }
      return true;
    },
    add: function(element) {
      const id = VclPage.next++;
      element.dataset.handle = String(id);
      // A screen reader's view finds the element by it (AT-SPI gives the id as an attribute).
      element.id = 'vcl-' + id;
      if (VclPage.live !== null) VclPage.live.elements.set(id, element);
      return id;
    },
    // The element of that number, though the page may have removed it; null when there is none.
    known: function(id) {
      const element = VclPage.live !== null ? VclPage.live.elements.get(id) : undefined;
      return element !== undefined ? element : null;
    },
    // The element of that number while it is on the page.
    get: function(id) {
      const element = VclPage.known(id);
      return element !== null && element.isConnected ? element : null;
    },
    make: function(tag, className, parent) {
      const element = document.createElement(tag);
      if (className) element.className = className;
      if (parent) parent.appendChild(element);
      return element;
    },
    remove: function(id) {
      const element = VclPage.known(id);
      if (element === null) return;
      // Out of the registry first: the desktop then does not take it for a window gone from under
      // the layer.
      VclPage.live.elements.delete(id);
      element.remove();
    },
  },

  web_start__deps: ['$VclPage', '$VclDesktop'],
  web_start: function(toolkit) {
    if (VclPage.live !== null) return;
    VclPage.live = {
      toolkit: toolkit, // the program's, handed back with each event (web_dispatch)
      elements: new Map(), // number -> element
      queue: [], // [kind, number] pairs, oldest first
      running: false, // whether the program has handed the loop over, and it has not ended
      inside: false, // whether the program runs: handles an event, or has not yet returned
      quit: false, // whether a handler asked the loop to end
      painted: false, // whether the page has painted a frame since the start
      focusLater: false, // whether the first focus waits for that frame
      desktop: null, // the element that holds the windows
      watching: null, // the desktop's observer and listeners, to end at the stop
      active: 0, // the window the user works in
      z: 1, // the front window's stacking order
    };
    VclDesktop.open(VclPage.live);
  },
  // Everything the toolkit made goes with it; an event or a timer of it that comes later finds
  // no toolkit and is dropped.
  web_stop__deps: ['$VclPage', '$VclDesktop'],
  web_stop: function() {
    const live = VclPage.live;
    if (live === null) return;
    Array.from(live.elements.keys()).forEach(VclPage.remove);
    VclDesktop.close(live);
    VclPage.live = null;
  },

  web_executable_path__deps: ['$VclPage'],
  web_executable_path: function(lengthPtr) {
    return VclPage.give(VclPage.script.replace(/[?#].*$/, ''), lengthPtr);
  },
});
