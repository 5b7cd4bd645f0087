// The page's canvas keeps no more pixels than the game's pictures have. SDL sizes the canvas's
// backing store at its CSS size times the ratio this function answers (at start, and again on
// every resize or turn); the screen's own device pixel ratio would draw a full-size pack
// (1366 x 768 pictures) into some 2,700 x 1,500 pixels on a tablet of 2 device pixels a CSS
// pixel: four times the pixels, none of them showing anything the pictures have. The ratio is
// capped so that the canvas has the window's design width in pixels (Window::create sets it as
// Module.isleCanvasWidth), and never fewer pixels than CSS pixels: a canvas wider than the
// pictures stays as sharp as the screen's CSS pixels allow. The browser scales the canvas up to
// its box, as the GPU would have scaled the pictures. Taps are unaffected: SDL reports them in
// CSS pixels of the canvas, which the game maps through the ratio of window to drawing size.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function() {
    var dpr = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var across = Module['isleCanvasWidth'];
    var canvas = Module['canvas'];
    if (!across || !canvas || dpr <= 1) return dpr;
    var css = canvas.getBoundingClientRect().width;
    if (!(css > 0)) return dpr;
    return Math.min(dpr, Math.max(1, across / css));
  },
});
