// The error box's half on the page (WebErrorBox.cpp has the other): a modal box over its owner,
// a stop sign, the text as text, one OK. The rest of the page is inert while it is open, and the
// focus goes back where it was when it closes. Its words are the program's, in its language.

mergeInto(LibraryManager.library, {
  $VclErrorBox__deps: ['$VclPage'],
  $VclErrorBox: {
    // In the middle of what the user sees, as a system centres a box on the screen, and always
    // wholly inside it (a phone's view, a zoomed page), where a touch can reach its button: the
    // page behind is inert and cannot be scrolled to it.
    place: function(box) {
      const view = window.visualViewport || { offsetLeft: 0, offsetTop: 0,
        width: document.documentElement.clientWidth, height: document.documentElement.clientHeight };
      // Measured at the view's corner, where nothing narrows it; once placed, it still fits.
      box.classList.add('vcl-owned');
      box.style.left = view.offsetLeft + 'px';
      box.style.top = view.offsetTop + 'px';
      const corner = function(start, room, size) { return start + Math.max(0, Math.round((room - size) / 2)); };
      box.style.left = corner(view.offsetLeft, view.width, box.offsetWidth) + 'px';
      box.style.top = corner(view.offsetTop, view.height, box.offsetHeight) + 'px';
    },
    // The stop sign, drawn by the style sheet, named by the program.
    stopSign: function(name) {
      const svg = 'http://www.w3.org/2000/svg';
      const icon = document.createElementNS(svg, 'svg');
      icon.setAttribute('class', 'vcl-stop');
      icon.setAttribute('viewBox', '0 0 32 32');
      icon.setAttribute('width', '32');
      icon.setAttribute('height', '32');
      icon.setAttribute('role', 'img');
      icon.setAttribute('aria-label', name);
      const circle = document.createElementNS(svg, 'circle');
      circle.setAttribute('cx', '16');
      circle.setAttribute('cy', '16');
      circle.setAttribute('r', '15');
      icon.appendChild(circle);
      const cross = document.createElementNS(svg, 'path');
      cross.setAttribute('d', 'M10 10 L22 22 M22 10 L10 22');
      icon.appendChild(cross);
      return icon;
    },
  },

  web_box_show__deps: ['$VclPage', '$VclToolkit', '$VclErrorBox', '$VclNumbers'],
  web_box_show: function(owner, title, titleLength, text, textLength, stop, stopLength, ok, okLength) {
    if (VclPage.live === null) return 0;
    const box = VclPage.make('dialog', 'vcl-box', null);
    const id = VclPage.add(box);
    box.setAttribute('role', 'alertdialog');
    box.dataset.owner = String(owner);
    box.vclReturnFocus = document.activeElement;
    const caption = VclPage.make('div', 'vcl-caption', box);
    const heading = VclPage.make('h2', 'vcl-title', caption);
    heading.id = 'vcl-box-title-' + id;
    heading.textContent = VclPage.string(title, titleLength);
    box.setAttribute('aria-labelledby', heading.id);
    const body = VclPage.make('div', 'vcl-box-body', box);
    body.appendChild(VclErrorBox.stopSign(VclPage.string(stop, stopLength)));
    const message = VclPage.make('p', 'vcl-box-text', body);
    message.id = 'vcl-box-text-' + id;
    message.textContent = VclPage.string(text, textLength);
    box.setAttribute('aria-describedby', message.id);
    const buttons = VclPage.make('div', 'vcl-box-buttons', box);
    const button = VclPage.make('button', 'vcl-box-ok', buttons);
    button.type = 'button';
    button.textContent = VclPage.string(ok, okLength);
    button.addEventListener('click', function() { VclToolkit.post(VclNumbers.Ok, id); });
    // The keyboard stays in the box, on its one button, as on the desktop: Tab does not leave
    // the page for the browser's own bar.
    box.addEventListener('keydown', function(event) {
      if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey) return;
      event.preventDefault();
      button.focus();
    });
    // Escape answers the box as its one button does.
    box.addEventListener('cancel', function(event) {
      event.preventDefault();
      VclToolkit.post(VclNumbers.Ok, id);
    });
    document.body.appendChild(box);
    box.showModal();
    VclErrorBox.place(box);
    box.vclListening = new AbortController();
    window.addEventListener('resize', function() { VclErrorBox.place(box); },
      { signal: box.vclListening.signal });
    button.focus();
    return id;
  },
  web_box_close__deps: ['$VclPage'],
  web_box_close: function(id) {
    const box = VclPage.get(id);
    if (box === null) return;
    const back = box.vclReturnFocus;
    box.vclListening.abort();
    box.close();
    VclPage.remove(id);
    if (back && back.isConnected && typeof back.focus === 'function') back.focus();
  },
});
