// Fonts and colours on the page (WebGraphics.cpp has the other half): the layer's fonts as CSS
// font properties, its colours as the CSS system colours it names.

mergeInto(LibraryManager.library, {
  $VclGraphics: {
    // A system colour drawn opaque: some browsers give Highlight an alpha, and text drawn in it
    // would then take on whatever lies under it.
    opaque: function(css) {
      const flat = 'rgb(from ' + css + ' r g b / 1)';
      return typeof CSS !== 'undefined' && CSS.supports('color', flat) ? flat : css;
    },
  },

  // A window's font is its client area's, which its controls take on.
  web_set_font__deps: ['$VclPage', '$VclGraphics'],
  web_set_font: function(id, family, familyLength, pixels, bold, italic, underline, strikeOut, color, colorLength) {
    const element = VclPage.known(id);
    if (element === null) return;
    const style = element.classList.contains('vcl-window') ? element.querySelector('.vcl-client').style : element.style;
    style.fontFamily = VclPage.string(family, familyLength);
    style.fontSize = pixels + 'px';
    style.fontWeight = bold ? 'bold' : 'normal';
    style.fontStyle = italic ? 'italic' : 'normal';
    style.textDecorationLine = [underline ? 'underline' : '', strikeOut ? 'line-through' : ''].join(' ').trim() || 'none';
    style.color = VclGraphics.opaque(VclPage.string(color, colorLength));
  },
});
