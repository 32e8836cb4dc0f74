// What a screen reader names and describes an element by (WebAccessibility.cpp has the other
// half); a window without a name of its own is named by its caption.

mergeInto(LibraryManager.library, {
  web_set_accessible_name__deps: ['$VclPage'],
  web_set_accessible_name: function(id, ptr, length) {
    const element = VclPage.known(id);
    if (element === null) return;
    const name = VclPage.string(ptr, length);
    if (name !== '') {
      element.setAttribute('aria-label', name);
    } else {
      element.removeAttribute('aria-label');
    }
  },
  // The description is the text of a hidden element of the window, which the element points to.
  web_set_accessible_description__deps: ['$VclPage'],
  web_set_accessible_description: function(id, ptr, length) {
    const element = VclPage.known(id);
    if (element === null) return;
    const frame = element.closest('.vcl-window');
    const text = VclPage.string(ptr, length);
    let description = document.getElementById('vcl-description-' + id);
    if (description === null && frame !== null) {
      description = VclPage.make('span', 'vcl-description', frame);
      description.id = 'vcl-description-' + id;
      description.hidden = true;
    }
    if (description === null) return;
    description.textContent = text;
    if (text !== '') {
      element.setAttribute('aria-describedby', description.id);
    } else {
      element.removeAttribute('aria-describedby');
    }
  },
});
