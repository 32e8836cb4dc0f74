// A window's half on the page (WebWindow.cpp has the other): a section with a caption bar, its
// title and close button, around the client area that holds the controls.

mergeInto(LibraryManager.library, {
  // The close button's name is the program's, in its language.
  web_window_create__deps: ['$VclPage', '$VclToolkit', '$VclDesktop', '$VclDrag', '$VclNumbers'],
  web_window_create: function(closeName, closeNameLength) {
    const live = VclPage.live;
    if (live === null) return 0;
    const frame = VclPage.make('section', 'vcl-window', null);
    const id = VclPage.add(frame);
    frame.hidden = true;
    frame.dataset.state = 'normal';
    frame.setAttribute('role', 'dialog');
    frame.vclOrder = [];
    frame.vclLastFocus = 0;
    const caption = VclPage.make('div', 'vcl-caption', frame);
    // The program's icon is the page's own, which its policy lets load.
    const link = document.querySelector('link[rel~="icon"]');
    if (link !== null && /^https?:$/.test(new URL(link.href).protocol)) {
      const icon = VclPage.make('img', 'vcl-icon', caption);
      icon.alt = '';
      icon.width = icon.height = 16;
      icon.draggable = false;
      icon.src = link.href;
    }
    const title = VclPage.make('span', 'vcl-title', caption);
    title.id = 'vcl-title-' + id;
    frame.setAttribute('aria-labelledby', title.id);
    const close = VclPage.make('button', 'vcl-close', caption);
    close.type = 'button';
    close.tabIndex = -1;
    const name = VclPage.string(closeName, closeNameLength);
    close.setAttribute('aria-label', name);
    close.title = name;
    close.setAttribute('aria-keyshortcuts', 'Alt+F4');
    close.addEventListener('click', function() {
      // The window leaves the screen at once, as on the desktop; the program hears of it next.
      frame.hidden = true;
      VclDesktop.activateNext(id);
      VclToolkit.post(VclNumbers.Close, id);
    });
    caption.addEventListener('dblclick', function(event) {
      if (event.target !== close) frame.dataset.state = frame.dataset.state === 'maximized' ? 'normal' : 'maximized';
    });
    caption.addEventListener('pointerdown', function(event) {
      // A press on the caption activates without taking the focus from the window's control.
      if (event.target !== close) event.preventDefault();
      if (frame.dataset.state === 'minimized') {
        frame.dataset.state = 'normal';
        VclDesktop.activate(id, true);
      } else if (event.target !== close && event.isPrimary && event.button === 0) {
        VclDrag.drag(frame, caption, event);
      }
    });
    VclPage.make('div', 'vcl-client', frame);
    const description = VclPage.make('span', 'vcl-description', frame);
    description.id = 'vcl-description-' + id;
    description.hidden = true;
    frame.addEventListener('keydown', VclDesktop.onKey);
    live.desktop.appendChild(frame);
    return id;
  },
  web_window_destroy__deps: ['$VclPage', '$VclDesktop'],
  web_window_destroy: function(id) {
    VclDesktop.activateNext(id);
    VclPage.remove(id);
  },
  web_window_set_bounds__deps: ['$VclPage', '$VclPlace'],
  web_window_set_bounds: function(id, left, top, width, height) {
    const frame = VclPage.get(id);
    if (frame === null) return;
    frame.vclPlace = [left, top, width, height];
    frame.style.width = width + 'px';
    frame.style.height = height + 'px';
    VclPlace.place(frame);
  },
  web_window_set_caption__deps: ['$VclPage'],
  web_window_set_caption: function(id, ptr, length) {
    const frame = VclPage.get(id);
    if (frame !== null) frame.querySelector('.vcl-title').textContent = VclPage.string(ptr, length);
  },
  web_window_caption__deps: ['$VclPage'],
  web_window_caption: function(id, lengthPtr) {
    const frame = VclPage.get(id);
    return VclPage.give(frame !== null ? frame.querySelector('.vcl-title').textContent : '', lengthPtr);
  },
  web_window_set_color__deps: ['$VclPage', '$VclGraphics'],
  web_window_set_color: function(id, ptr, length) {
    const frame = VclPage.get(id);
    if (frame !== null) frame.querySelector('.vcl-client').style.backgroundColor = VclGraphics.opaque(VclPage.string(ptr, length));
  },
  web_window_set_tab_order__deps: ['$VclPage'],
  web_window_set_tab_order: function(id, ids, count) {
    const frame = VclPage.get(id);
    if (frame === null) return;
    frame.vclOrder = Array.from(HEAP32.subarray(ids >> 2, (ids >> 2) + count));
    // The page's own order is the tab order too, which a screen reader reads in.
    const client = frame.querySelector('.vcl-client');
    frame.vclOrder.forEach(function(control) {
      const element = VclPage.get(control);
      if (element !== null) client.appendChild(element);
    });
  },
  // A minimised window shows its caption only and does not take the focus.
  web_window_show__deps: ['$VclPage', '$VclDesktop', '$VclNumbers'],
  web_window_show: function(id, state) {
    const frame = VclPage.get(id);
    if (frame === null) return;
    frame.dataset.state = VclDesktop.stateName(state);
    frame.hidden = false;
    if (state === VclNumbers.StateMinimized) {
      VclDesktop.raise(frame);
      VclDesktop.activateNext(id);
    } else {
      VclDesktop.activate(id, true);
    }
  },
});
