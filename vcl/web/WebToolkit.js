// The toolkit's half on the page (WebToolkit.cpp has the other): the loop, that is the events the
// page hands the program, its timers, and the program's one wait, in Run, through Asyncify.

mergeInto(LibraryManager.library, {
  $VclToolkit__deps: ['$VclPage', '$VclNumbers', 'web_dispatch'],
  $VclToolkit: {
    // While the program waits in Run, the page hands it each event at once, and the handler has
    // returned when the call does: nothing of the program sleeps below a handler, so it needs no
    // rewinding of its stack. An event that comes while the program runs (an element's focus
    // moved by the program, a start not yet waiting) is queued and handed over once it returns,
    // so that the program is never entered twice.
    // With handlersSleep (the behaviour suite's driver asks for input inside its handlers), Run
    // is woken with each event instead and handles it on its own stack.
    handlersSleep: false,
    post: function(kind, id) {
      const live = VclPage.live;
      if (live === null) return;
      live.queue.push([kind, id]);
      if (live.waiter !== null) {
        const wake = live.waiter;
        live.waiter = null;
        wake(VclToolkit.take());
      } else if (live.runner !== null && !live.inside) {
        VclToolkit.deliver(live);
      }
    },
    // Hands the queue to the program waiting in Run, then wakes Run once a handler asked to quit.
    deliver: function(live) {
      live.inside = true;
      try {
        while (VclPage.live === live && live.runner !== null && !live.quit && live.queue.length > 0) {
          _web_dispatch(live.toolkit, VclToolkit.take());
        }
      } finally {
        live.inside = false;
      }
      if (live.quit && live.runner !== null) {
        const wake = live.runner;
        live.runner = null;
        wake(0);
      }
    },
    take: function() {
      const event = VclPage.live !== null ? VclPage.live.queue.shift() : undefined;
      return event === undefined ? 0 : (event[1] << VclNumbers.EventBits) | event[0];
    },
    later: function(run) {
      const channel = new MessageChannel();
      channel.port1.onmessage = function() { channel.port1.close(); run(); };
      channel.port2.postMessage(0);
    },
  },

  // Run's wait: until a handler quits, every event handed over meanwhile, or (handlersSleep) the
  // next event. Without a toolkit there is none to wait for.
  web_run__deps: ['$VclToolkit', '$Asyncify'],
  web_run: function() {
    return Asyncify.handleSleep(function(wake) {
      const live = VclPage.live;
      if (live === null) {
        wake(0);
      } else if (VclToolkit.handlersSleep) {
        if (live.queue.length > 0) wake(VclToolkit.take());
        else live.waiter = wake;
      } else {
        live.quit = false;
        live.runner = wake;
        // What came before the wait is handed over once the program's stack is put away.
        if (live.queue.length > 0) Promise.resolve().then(function() { if (VclPage.live === live && !live.inside) VclToolkit.deliver(live); });
      }
    });
  },
  web_quit__deps: ['$VclPage'],
  web_quit: function() {
    if (VclPage.live !== null) VclPage.live.quit = true;
  },
  // The next event; with wait, the program sleeps until there is one (the behaviour suite's
  // driver, which waits inside its handlers).
  web_next_event__deps: ['$VclToolkit'],
  web_next_event: function() { return VclToolkit.take(); },
  web_wait_event__deps: ['$VclToolkit', '$Asyncify'],
  web_wait_event: function() {
    return Asyncify.handleSleep(function(wake) {
      const live = VclPage.live;
      if (live === null || live.queue.length > 0) {
        wake(VclToolkit.take());
      } else {
        live.waiter = wake;
      }
    });
  },
  // Lets the browser handle what it has waiting, input and layout included.
  web_yield__deps: ['$VclToolkit', '$Asyncify'],
  web_yield: function() {
    return Asyncify.handleSleep(function(wake) { VclToolkit.later(function() { wake(0); }); });
  },
  web_timer__deps: ['$VclToolkit'],
  web_timer: function(ms, token) {
    return setTimeout(function() { VclToolkit.post(VclNumbers.Timer, token); }, ms);
  },
  web_cancel_timer: function(handle) { clearTimeout(handle); },
});
