// The loop's half on the page (WebApplication.cpp has the other): the events the page hands the
// program, its timers, and the program's one wait, in Run, through Asyncify.

mergeInto(LibraryManager.library, {
  $VclLoop__deps: ['$VclPage', '$VclNumbers'],
  $VclLoop__deps: ['$VclPage', '$VclNumbers', 'web_dispatch'],
  $VclLoop: {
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
        wake(VclLoop.take());
      } else if (live.runner !== null && !live.inside) {
        VclLoop.deliver(live);
      }
    },
    // Hands the queue to the program waiting in Run, then wakes Run once a handler asked to quit.
    deliver: function(live) {
      live.inside = true;
      try {
        while (VclPage.live === live && live.runner !== null && !live.quit && live.queue.length > 0) {
          _web_dispatch(live.toolkit, VclLoop.take());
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
  web_run__deps: ['$VclLoop', '$Asyncify'],
  web_run: function() {
    return Asyncify.handleSleep(function(wake) {
      const live = VclPage.live;
      if (live === null) {
        wake(0);
      } else if (VclLoop.handlersSleep) {
        if (live.queue.length > 0) wake(VclLoop.take());
        else live.waiter = wake;
      } else {
        live.quit = false;
        live.runner = wake;
        // What came before the wait is handed over once the program's stack is put away.
        if (live.queue.length > 0) Promise.resolve().then(function() { if (VclPage.live === live && !live.inside) VclLoop.deliver(live); });
      }
    });
  },
  web_quit__deps: ['$VclPage'],
  web_quit: function() {
    if (VclPage.live !== null) VclPage.live.quit = true;
  },
  // The next event; with wait, the program sleeps until there is one (the behaviour suite's
  // driver, which waits inside its handlers).
  web_next_event__deps: ['$VclLoop'],
  web_next_event: function() { return VclLoop.take(); },
  web_wait_event__deps: ['$VclLoop', '$Asyncify'],
  web_wait_event: function() {
    return Asyncify.handleSleep(function(wake) {
      const live = VclPage.live;
      if (live === null || live.queue.length > 0) {
        wake(VclLoop.take());
      } else {
        live.waiter = wake;
      }
    });
  },
  // Lets the browser handle what it has waiting, input and layout included.
  web_yield__deps: ['$VclLoop', '$Asyncify'],
  web_yield: function() {
    return Asyncify.handleSleep(function(wake) { VclLoop.later(function() { wake(0); }); });
  },
  web_timer__deps: ['$VclLoop'],
  web_timer: function(ms, token) {
    return setTimeout(function() { VclLoop.post(VclNumbers.Timer, token); }, ms);
  },
  web_cancel_timer: function(handle) { clearTimeout(handle); },
});
