// Where a window goes on the page: where the program put it, moved towards the page's top left
// only as far as the page needs to show it whole. No C++ half: a window is placed when the program
// sets its bounds (web_window_set_bounds, WebWindow.js), when a drag moves it (WebDrag.js) and
// when the view changes (WebDesktop.js).

mergeInto(LibraryManager.library, {
  $VclPlace__deps: ['$VclPage'],
  $VclPlace: {
    // Where the page is too small for the window, its caption goes to the page's edge, and the
    // page scrolls to the rest. That keeps the caption and the first field in sight on a phone or
    // at a high zoom, and changes nothing where the window fits.
    place: function(frame) {
      const at = frame.vclPlace;
      if (!at) return;
      // A window not shown yet goes where the program put it, and is fitted in the frame that
      // first draws it, where the page is laid out anyway: the desktop's size read now would lay
      // the page out once more, while the program is still making the window.
      if (frame.hidden) {
        frame.style.left = at[0] + 'px';
        frame.style.top = at[1] + 'px';
        if (!frame.vclFitting) {
          frame.vclFitting = requestAnimationFrame(function() {
            frame.vclFitting = 0;
            if (VclPage.live !== null) VclPlace.fit(frame);
          });
        }
        return;
      }
      VclPlace.fit(frame);
    },
    // The window within the desktop, so that none starts out of reach.
    fit: function(frame) {
      const at = frame.vclPlace;
      const desktop = VclPage.live.desktop;
      frame.style.left = Math.max(0, Math.min(at[0], desktop.clientWidth - at[2])) + 'px';
      frame.style.top = Math.max(0, Math.min(at[1], desktop.clientHeight - at[3])) + 'px';
    },
  },
});
