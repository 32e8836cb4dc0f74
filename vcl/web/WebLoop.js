// The loop's half on the page (WebApplication.cpp has the other): the events the page queues for
// the program, the program's sleeps in the browser through Asyncify, and its timers.

mergeInto(LibraryManager.library, {
  $VclLoop__deps: ['$VclPage', '$VclNumbers'],
  $VclLoop: {
    // The program, asleep waiting for an event, handles it at once, inside the page's handler
    // that raised it; the page's handlers themselves call nothing of the program, so it is never
    // entered twice.
    post: function(kind, id) {
      const live = VclPage.live;
      if (live === null) return;
      live.queue.push([kind, id]);
      if (live.waiter !== null) {
        const wake = live.waiter;
        live.waiter = null;
        wake(VclLoop.take());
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

  // The next event; with wait, the program sleeps until there is one. Without a toolkit there is
  // none to wait for.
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
