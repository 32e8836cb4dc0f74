// The controls' half on the page (WebControls.cpp has the other): an edit as an <input> that
// holds its text itself, a button as a <button>.

mergeInto(LibraryManager.library, {
  $VclEdit__deps: ['$VclPage'],
  $VclEdit: {
    // How a field shows a text: every line break and NUL as a visible sign of its own, one for
    // one, so that a position in the field is the same position in the text. The signs are of
    // Latin-1 and the arrows every common font has (the control pictures have a glyph in few):
    // a CR as the carriage going back, an LF as the end of a paragraph, a NUL as the sign that
    // stands for any.
    shown: function(text) {
      // Most texts have none, and a search is cheaper than a replacement that finds nothing.
      if (!/[\r\n\0]/.test(text)) return text;
      return text.replace(/[\r\n\0]/g, function(c) {
        return c === '\r' ? '\u2190' : c === '\n' ? '\u00B6' : '\u00A4';
      });
    },
    // An edit control holds its text itself: the page's <input> would drop a line break, so it
    // shows the text with visible signs for them and keeps the text as it came.
    onInput: function(event) {
      const input = event.currentTarget;
      const shown = input.value;
      if (input.vclPending !== null && VclEdit.shown(input.vclPending) === shown) {
        input.vclHeld = input.vclPending;
      } else if ((event.inputType === 'historyUndo' || event.inputType === 'historyRedo')
          && input.vclStates.has(shown)) {
        input.vclHeld = input.vclStates.get(shown);
      } else {
        // What the user changed is what differs from what was shown, taken as typed.
        const old = input.vclShown;
        const held = input.vclHeld;
        let first = 0;
        const most = Math.min(old.length, shown.length);
        while (first < most && old.charCodeAt(first) === shown.charCodeAt(first)) ++first;
        let last = 0;
        while (last < most - first
            && old.charCodeAt(old.length - 1 - last) === shown.charCodeAt(shown.length - 1 - last)) ++last;
        input.vclHeld = held.slice(0, first) + shown.slice(first, shown.length - last)
            + held.slice(held.length - last);
      }
      input.vclPending = null;
      input.vclShown = shown;
      VclEdit.remember(input);
    },
    // The states the field has been in, so that undo and redo give back the texts as they were.
    remember: function(input) {
      input.vclStates.delete(input.vclShown);
      input.vclStates.set(input.vclShown, input.vclHeld);
      let size = 0;
      input.vclStates.forEach(function(held) { size += held.length; });
      for (const key of input.vclStates.keys()) {
        if (input.vclStates.size <= 2 || size <= (8 << 20)) break;
        size -= input.vclStates.get(key).length;
        input.vclStates.delete(key);
      }
    },
    // A text put in whole in place of the selection, as a paste or a drop puts it.
    insert: function(input, text, inputType) {
      const first = input.selectionStart, end = input.selectionEnd;
      input.vclPending = input.vclHeld.slice(0, first) + text + input.vclHeld.slice(end);
      // Through the editor, so that undo takes it back as one step.
      if (!document.execCommand('insertText', false, VclEdit.shown(text))) {
        input.setRangeText(VclEdit.shown(text), first, end, 'end');
        input.dispatchEvent(new InputEvent('input', { inputType: inputType }));
      }
    },
    onPaste: function(event) {
      const input = event.currentTarget;
      const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
      event.preventDefault();
      VclEdit.insert(input, text, 'insertFromPaste');
    },
    // A text dragged out of a field is its exact text, as a copy is, and one dropped in goes in
    // whole where it is dropped, as a paste does: the browser's own drop would put in the signs a
    // field shows, or drop the line breaks. Moved out of a field, the text is taken out by the
    // browser, before the drop goes in.
    onDragStart: function(event) {
      const input = event.currentTarget;
      if (!event.dataTransfer || input.selectionStart === input.selectionEnd) return;
      event.dataTransfer.setData('text/plain', input.vclHeld.slice(input.selectionStart, input.selectionEnd));
    },
    onDrop: function(event) {
      const input = event.currentTarget;
      const text = event.dataTransfer ? event.dataTransfer.getData('text/plain') : '';
      const point = document.caretPositionFromPoint ? document.caretPositionFromPoint(event.clientX, event.clientY) : null;
      // Without the point, the browser's selection is where it drops (Chromium puts it there).
      input.vclDrop = text === '' ? null : { text: text, at: point !== null && point.offsetNode === input ? point.offset : -1 };
    },
    onBeforeInput: function(event) {
      const input = event.currentTarget;
      const drop = input.vclDrop;
      if (drop === null) return;
      if (event.inputType === 'deleteByDrag') {
        // Moved within the field: the text taken out before the point moves it.
        if (drop.at >= input.selectionEnd) drop.at -= input.selectionEnd - input.selectionStart;
        return;
      }
      if (event.inputType !== 'insertFromDrop') return;
      input.vclDrop = null;
      event.preventDefault();
      if (drop.at >= 0) input.setSelectionRange(drop.at, drop.at);
      VclEdit.insert(input, drop.text, 'insertFromDrop');
    },
    onCopy: function(event) {
      const input = event.currentTarget;
      if (!event.clipboardData || input.selectionStart === input.selectionEnd) return;
      event.clipboardData.setData('text/plain', input.vclHeld.slice(input.selectionStart, input.selectionEnd));
      event.preventDefault();
      if (event.type === 'cut') document.execCommand('delete');
    },
    // Whether the control is an edit: the one whose text the script holds. Its tag would be asked
    // of the page at every call.
    holdsText: function(element) {
      return typeof element.vclHeld === 'string';
    },
    // A control goes into its window's client area.
    clientOf: function(windowId) {
      const frame = VclPage.get(windowId);
      return frame !== null ? frame.querySelector('.vcl-client') : null;
    },
  },

  web_edit_create__deps: ['$VclPage', '$VclEdit'],
  web_edit_create: function(windowId) {
    const input = VclPage.make('input', 'vcl-edit', VclEdit.clientOf(windowId));
    input.type = 'text';
    input.spellcheck = false;
    input.autocomplete = 'off';
    input.setAttribute('autocapitalize', 'off');
    input.vclHeld = '';
    input.vclShown = '';
    input.vclPending = null;
    input.vclStates = new Map();
    input.vclDrop = null; // the text dropped in, and where, until the browser inserts it
    input.addEventListener('input', VclEdit.onInput);
    input.addEventListener('paste', VclEdit.onPaste);
    input.addEventListener('dragstart', VclEdit.onDragStart);
    input.addEventListener('drop', VclEdit.onDrop);
    input.addEventListener('beforeinput', VclEdit.onBeforeInput);
    input.addEventListener('copy', VclEdit.onCopy);
    input.addEventListener('cut', VclEdit.onCopy);
    return VclPage.add(input);
  },
  web_button_create__deps: ['$VclPage', '$VclEdit', '$VclToolkit', '$VclNumbers'],
  web_button_create: function(windowId) {
    const button = VclPage.make('button', 'vcl-button', VclEdit.clientOf(windowId));
    button.type = 'button';
    const id = VclPage.add(button);
    button.addEventListener('click', function() { VclToolkit.post(VclNumbers.Click, id); });
    return id;
  },
  web_control_destroy__deps: ['$VclPage'],
  web_control_destroy: function(id) { VclPage.remove(id); },
  web_control_set_bounds__deps: ['$VclPage'],
  web_control_set_bounds: function(id, left, top, width, height) {
    const element = VclPage.get(id);
    if (element === null) return;
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    element.style.width = width + 'px';
    element.style.height = height + 'px';
  },
  web_control_set_text__deps: ['$VclPage', '$VclEdit'],
  web_control_set_text: function(id, ptr, length) {
    const element = VclPage.known(id);
    if (element === null) return;
    const text = VclPage.string(ptr, length);
    if (VclEdit.holdsText(element)) {
      element.vclHeld = text;
      element.vclShown = VclEdit.shown(text);
      element.vclPending = null;
      element.value = element.vclShown;
      VclEdit.remember(element);
    } else {
      element.textContent = text;
    }
  },
  web_control_text__deps: ['$VclPage', '$VclEdit'],
  web_control_text: function(id, lengthPtr) {
    const element = VclPage.known(id);
    const text = element === null ? '' : VclEdit.holdsText(element) ? element.vclHeld : element.textContent;
    return VclPage.give(text, lengthPtr);
  },
});
