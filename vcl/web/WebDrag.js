// A window moved by its caption, as a pointer or a finger drags it (WebWindow.js starts it); no
// C++ half: the program hears nothing of a move, as on the desktop.

mergeInto(LibraryManager.library, {
  $VclDrag__deps: ['$VclPlace'],
  $VclDrag: {
    // A window shown normally goes with the pointer, as far as the page shows it whole; the place
    // is kept when the view changes.
    drag: function(frame, caption, event) {
      if (frame.dataset.state !== 'normal' || !frame.vclPlace) return;
      const from = [event.clientX, event.clientY];
      const start = [parseFloat(frame.style.left) || 0, parseFloat(frame.style.top) || 0];
      const pointer = event.pointerId;
      caption.setPointerCapture(pointer);
      const move = function(e) {
        if (e.pointerId !== pointer || frame.dataset.state !== 'normal') return;
        frame.vclPlace[0] = Math.round(start[0] + e.clientX - from[0]);
        frame.vclPlace[1] = Math.round(start[1] + e.clientY - from[1]);
        VclPlace.place(frame);
      };
      const end = function(e) {
        if (e.pointerId !== pointer) return;
        // Where the page held it in, it stays where it is seen.
        frame.vclPlace[0] = parseFloat(frame.style.left) || 0;
        frame.vclPlace[1] = parseFloat(frame.style.top) || 0;
        caption.removeEventListener('pointermove', move);
        caption.removeEventListener('pointerup', end);
        caption.removeEventListener('pointercancel', end);
      };
      caption.addEventListener('pointermove', move);
      caption.addEventListener('pointerup', end);
      caption.addEventListener('pointercancel', end);
    },
  },
});
