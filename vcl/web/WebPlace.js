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
      const desktop = VclPage.live.desktop;
      const left = Math.max(0, Math.min(at[0], desktop.clientWidth - at[2]));
      const top = Math.max(0, Math.min(at[1], desktop.clientHeight - at[3]));
      frame.style.left = left + 'px';
      frame.style.top = top + 'px';
    },
  },
});
