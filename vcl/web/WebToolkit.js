// The toolkit's half on the page (WebToolkit.cpp has the other): the loop, which is the page's,
// that is the events the page hands the program, its timers, and the loop's end.

mergeInto(LibraryManager.library, {
  $VclToolkit__deps: ['$VclPage', '$VclNumbers', 'web_dispatch', 'web_loop_ended'],
  $VclToolkit: {
    // Once the program has handed the loop over, the page hands it each event at once, and the
    // handler has returned when the call does. An event that comes while the program runs (an
    // element's focus moved by the program, a start that has not returned yet) is queued and
    // handed over once it returns, so that the program is never entered twice.
    post: function(kind, id) {
      const live = VclPage.live;
      if (live === null) return;
      live.queue.push([kind, id]);
      if (live.running && !live.inside) VclToolkit.deliver(live);
    },
    // Hands the queue over, then ends the loop once a handler asked to quit.
    deliver: function(live) {
      live.inside = true;
      try {
        while (VclPage.live === live && !live.quit && live.queue.length > 0) {
          _web_dispatch(live.toolkit, VclToolkit.take());
        }
      } finally {
        live.inside = false;
      }
      if (VclPage.live === live && live.quit && live.running) VclToolkit.end(live);
    },
    // The loop's end, in which the program may end, and the toolkit stop; the page keeps the
    // status it returns.
    end: function(live) {
      live.running = false;
      live.quit = false;
      const status = _web_loop_ended(live.toolkit);
      const ended = document.getElementById('vcl-ended');
      if (ended !== null) ended.dataset.status = String(status);
    },
    // Runs run in a task of its own, after what the browser has waiting.
    later: function(run) {
      const channel = new MessageChannel();
      channel.port1.onmessage = function() { channel.port1.close(); run(); };
      channel.port2.postMessage(0);
    },
    take: function() {
      const event = VclPage.live !== null ? VclPage.live.queue.shift() : undefined;
      return event === undefined ? 0 : (event[1] << VclNumbers.EventBits) | event[0];
    },
  },

  // The loop handed over: the program is inside until it has returned, and what came before is
  // handed over then.
  web_run__deps: ['$VclToolkit'],
  web_run: function() {
    const live = VclPage.live;
    if (live === null) return;
    live.running = true;
    live.quit = false;
    if (live.inside) return;
    live.inside = true;
    Promise.resolve().then(function() {
      if (VclPage.live !== live) return;
      live.inside = false;
      VclToolkit.deliver(live);
    });
  },
  // Asked by a handler, the loop ends once it has returned; asked while the program waits for
  // nothing of the page's, at once.
  web_quit__deps: ['$VclToolkit'],
  web_quit: function() {
    const live = VclPage.live;
    if (live === null || !live.running) return;
    live.quit = true;
    if (!live.inside) VclToolkit.deliver(live);
  },
  web_timer__deps: ['$VclToolkit'],
  web_timer: function(ms, token) {
    return setTimeout(function() { VclToolkit.post(VclNumbers.Timer, token); }, ms);
  },
  web_cancel_timer: function(handle) { clearTimeout(handle); },
});
