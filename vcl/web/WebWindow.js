// A window's half on the page (WebWindow.cpp has the other): a section with a caption bar, its
// title and close button, around the client area that holds the controls.

mergeInto(LibraryManager.library, {
  // The close button's name is the program's, in its language.
  web_window_create__deps: ['$VclPage', '$VclLoop', '$VclDesktop', '$VclNumbers'],
  web_window_create: function(closeName, closeNameLength) {
    const live = VclPage.live;
    if (live === null) return 0;
    const window = VclPage.make('section', 'vcl-window', null);
    const id = VclPage.add(window);
    window.hidden = true;
    window.dataset.state = 'normal';
    window.setAttribute('role', 'dialog');
    window.vclOrder = [];
    window.vclLastFocus = 0;
    const caption = VclPage.make('div', 'vcl-caption', window);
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
    window.setAttribute('aria-labelledby', title.id);
    const close = VclPage.make('button', 'vcl-close', caption);
    close.type = 'button';
    close.tabIndex = -1;
    const name = VclPage.string(closeName, closeNameLength);
    close.setAttribute('aria-label', name);
    close.title = name;
    close.setAttribute('aria-keyshortcuts', 'Alt+F4');
    close.addEventListener('click', function() {
      // The window leaves the screen at once, as on the desktop; the program hears of it next.
      window.hidden = true;
      VclDesktop.activateNext(id);
      VclLoop.post(VclNumbers.Close, id);
    });
    caption.addEventListener('dblclick', function(event) {
      if (event.target !== close) window.dataset.state = window.dataset.state === 'maximized' ? 'normal' : 'maximized';
    });
    caption.addEventListener('pointerdown', function(event) {
      // A press on the caption activates without taking the focus from the window's control.
      if (event.target !== close) event.preventDefault();
      if (window.dataset.state === 'minimized') {
        window.dataset.state = 'normal';
        VclDesktop.activate(id, true);
      } else if (event.target !== close && event.isPrimary && event.button === 0) {
        VclDesktop.drag(window, caption, event);
      }
    });
    VclPage.make('div', 'vcl-client', window);
    const description = VclPage.make('span', 'vcl-description', window);
    description.id = 'vcl-description-' + id;
    description.hidden = true;
    window.addEventListener('keydown', VclDesktop.onKey);
    live.desktop.appendChild(window);
    return id;
  },
  web_window_destroy__deps: ['$VclPage', '$VclDesktop'],
  web_window_destroy: function(id) {
    VclDesktop.activateNext(id);
    VclPage.remove(id);
  },
  web_window_set_bounds__deps: ['$VclPage', '$VclDesktop'],
  web_window_set_bounds: function(id, left, top, width, height) {
    const window = VclPage.get(id);
    if (window === null) return;
    window.vclPlace = [left, top, width, height];
    window.style.width = width + 'px';
    window.style.height = height + 'px';
    VclDesktop.place(window);
  },
  web_window_set_caption__deps: ['$VclPage'],
  web_window_set_caption: function(id, ptr, length) {
    const window = VclPage.get(id);
    if (window !== null) window.querySelector('.vcl-title').textContent = VclPage.string(ptr, length);
  },
  web_window_caption__deps: ['$VclPage'],
  web_window_caption: function(id, lengthPtr) {
    const window = VclPage.get(id);
    return VclPage.give(window !== null ? window.querySelector('.vcl-title').textContent : '', lengthPtr);
  },
  web_window_set_color__deps: ['$VclPage', '$VclGraphics'],
  web_window_set_color: function(id, ptr, length) {
    const window = VclPage.get(id);
    if (window !== null) window.querySelector('.vcl-client').style.backgroundColor = VclGraphics.opaque(VclPage.string(ptr, length));
  },
  web_window_set_tab_order__deps: ['$VclPage'],
  web_window_set_tab_order: function(id, ids, count) {
    const window = VclPage.get(id);
    if (window === null) return;
    window.vclOrder = Array.from(HEAP32.subarray(ids >> 2, (ids >> 2) + count));
    // The page's own order is the tab order too, which a screen reader reads in.
    const client = window.querySelector('.vcl-client');
    window.vclOrder.forEach(function(control) {
      const element = VclPage.get(control);
      if (element !== null) client.appendChild(element);
    });
  },
  // A minimised window shows its caption only and does not take the focus.
  web_window_show__deps: ['$VclPage', '$VclDesktop', '$VclNumbers'],
  web_window_show: function(id, state) {
    const window = VclPage.get(id);
    if (window === null) return;
    window.dataset.state = VclDesktop.stateName(state);
    window.hidden = false;
    if (state === VclNumbers.StateMinimized) {
      VclDesktop.raise(window);
      VclDesktop.activateNext(id);
    } else {
      VclDesktop.activate(id, true);
    }
  },
});
