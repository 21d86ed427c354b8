// The page is built into one HTML file with its script inline, so that it
// also works opened from disk (file://), where a browser loads no module
// script from another file; the worker is inline in that script. The
// WebAssembly module is a file beside it, fetched where the page is served,
// and again as base64 in a classic script, which a page opened from disk can
// load; the IPA font stays a file beside it.
import { readFileSync } from 'node:fs';
import { defineConfig, type Plugin } from 'vite';

function wasmBeside(): Plugin {
  return {
    name: 'tarnwick-wasm-beside',
    generateBundle() {
      const wasm = readFileSync(new URL('./tarnwick/module.wasm', import.meta.url));
      this.emitFile({ type: 'asset', fileName: 'tarnwick.wasm', source: wasm });
      this.emitFile({ type: 'asset', fileName: 'tarnwick-wasm.js', source: `self.tarnwickWasm = "${wasm.toString('base64')}";\n` });
    },
  };
}

function inlineScripts(): Plugin {
  return {
    name: 'tarnwick-inline-scripts',
    enforce: 'post',
    generateBundle(_options, bundle) {
      const page = bundle['index.html'];
      if (!page || page.type !== 'asset') return;
      let html = String(page.source);
      for (const [fileName, chunk] of Object.entries(bundle)) {
        if (chunk.type === 'chunk' && chunk.isEntry) {
          const tag = new RegExp(`<script type="module" crossorigin src="[^"]*${fileName.replace(/[.]/g, '\\.')}"></script>`);
          // A function, so that "$" in the code is not read as a replacement pattern.
          html = html.replace(tag, () => `<script type="module">${chunk.code.replace(/<\/script/g, '<\\/script')}</script>`);
          delete bundle[fileName];
        } else if (chunk.type === 'asset' && fileName.endsWith('.css')) {
          const tag = new RegExp(`<link rel="stylesheet" crossorigin href="[^"]*${fileName.replace(/[.]/g, '\\.')}">`);
          // Its urls were relative to the assets folder it leaves.
          const css = String(chunk.source).replace(/url\(\.\//g, 'url(./assets/');
          html = html.replace(tag, () => `<style>${css}</style>`);
          delete bundle[fileName];
        }
      }
      page.source = html;
    },
  };
}

export default defineConfig({
  base: './',
  plugins: [inlineScripts(), wasmBeside()],
  worker: { format: 'iife' },
  build: {
    outDir: process.env.TARNWICK_SITE_DIR ?? '../build-web/site',
    emptyOutDir: true,
    assetsInlineLimit: 0,
    modulePreload: false,
    target: 'es2022',
  },
  server: { fs: { allow: ['..'] } },
});
