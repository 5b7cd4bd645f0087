// The sprite scene of bench/web_sprites_bench.cpp, drawn by Phaser: the same sheet, frames, units,
// numbers and motion (keep both in step), the same canvas size, the same count of frames stepped
// back to back with the last frame's pixels read back. Prints
// "figure web_sprites_phaser_frame VALUE ms" and "frames stepped N" to the console.
'use strict';

const kUnits = 3000;
const kWarmFrames = 20;
const kFrames = 120;
const kFrameNames = ['beret/move1.png', 'car0/1.png', 'tank/1.png', 'rotorplane0/1.png', 'plane/1.png',
  'infantry/move1.png', 'marine/move1.png', 'car1/1.png', 'tank1/1.png', 'car2/1.png'];
const kBar = 'square.png';
const kBarWidth = 30, kBarHeight = 4, kBarAbove = 26;
const kDesign = { width: 1366, height: 768 };

// The generator of the C++ side, in 32-bit unsigned arithmetic.
let lcg = 7;
function next() {
  lcg = (Math.imul(lcg, 1664525) + 1013904223) >>> 0;
  return Math.fround((lcg >>> 8) / 16777216);
}

// The sheet's frames as Phaser's atlas wants them: "{{x,y},{w,h}}" rectangles of the plist.
function atlasFromPlist(text) {
  const doc = new DOMParser().parseFromString(text, 'application/xml');
  const top = doc.querySelector('plist > dict');
  const kids = [...top.children];
  const frames = kids[kids.findIndex((e) => e.tagName === 'key' && e.textContent === 'frames') + 1];
  const out = {};
  const entries = [...frames.children];
  for (let i = 0; i < entries.length; i += 2) {
    const name = entries[i].textContent;
    const d = [...entries[i + 1].children];
    const value = (key) => d[d.findIndex((e) => e.tagName === 'key' && e.textContent === key) + 1].textContent;
    const [x, y, w, h] = value('frame').match(/-?[\d.]+/g).map(Number);
    out[name] = { frame: { x, y, w, h }, rotated: false, trimmed: false, spriteSourceSize: { x: 0, y: 0, w, h }, sourceSize: { w, h } };
  }
  return { frames: out };
}

class SpriteScene extends Phaser.Scene {
  preload() {
    this.load.image('creep', '/res/plist/creep.png');
    this.load.text('creep-plist', '/res/plist/creep.plist');
  }

  create() {
    this.textures.addAtlasJSONHash('creepsheet', this.textures.get('creep').getSourceImage(), atlasFromPlist(this.cache.text.get('creep-plist')));
    this.units = [];
    for (let i = 0; i < kUnits; i++) {
      const u = {
        cx: Math.fround(60 + next() * 1246), cy: Math.fround(60 + next() * 648), radius: Math.fround(20 + next() * 80),
        speed: Math.fround(0.5 + next() * 2), phase: Math.fround(next() * 6.2831853), spin: Math.fround(next() * 2 - 1),
      };
      u.body = this.add.image(0, 0, 'creepsheet', kFrameNames[i % kFrameNames.length]);
      u.bar = this.add.image(0, 0, 'creepsheet', kBar);
      u.bar.setScale(kBarWidth / u.bar.width, kBarHeight / u.bar.height);
      u.bar.setTint(0x3cdc3c);
      this.units.push(u);
    }
    this.frame = 0;
    this.game.events.once('postrender', () => setTimeout(() => measure(this.game), 0));
  }

  place() {
    const t = this.frame / 45;
    for (const u of this.units) {
      const a = u.phase + u.speed * t;
      const x = u.cx + u.radius * Math.cos(a), y = u.cy + u.radius * Math.sin(a);
      u.body.setPosition(x, kDesign.height - y);
      u.body.setRotation(((u.spin * t * 57.29578) % 360) * Math.PI / 180);
      u.bar.setPosition(x, kDesign.height - (y + kBarAbove));
    }
    this.frame++;
  }

  update() {
    this.place();
  }
}

function finish(game) {
  const gl = game.renderer.gl;
  const pixel = new Uint8Array(4);
  gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
}

function measure(game) {
  game.loop.sleep();
  let time = performance.now();
  const step = () => {
    time += 1000 / 45;
    game.step(time, 1000 / 45);
  };
  if (window.__gl) window.__gl.reset();
  for (let i = 0; i < kWarmFrames; i++) step();
  finish(game);
  const begin = performance.now();
  for (let i = 0; i < kFrames; i++) step();
  finish(game);
  const ms = (performance.now() - begin) / kFrames;
  console.log(`figure web_sprites_phaser_frame ${ms.toFixed(3)} ms (${kUnits} units, ${game.canvas.width}x${game.canvas.height} canvas)`);
  console.log(`frames stepped ${kWarmFrames + kFrames}`);
}

new Phaser.Game({
  type: Phaser.WEBGL,
  width: kDesign.width,
  height: kDesign.height,
  backgroundColor: '#000000',
  banner: false,
  scene: SpriteScene,
  scale: { mode: Phaser.Scale.NONE },
  audio: { noAudio: true },
  // The scene has one texture: a one-texture shader is Phaser at its quickest here (its default
  // shader picks among up to 16 textures for every pixel).
  render: { maxTextures: 1 },
});
