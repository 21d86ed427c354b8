// Loads the WebAssembly module under node, as the comparison and the benchmark do.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

// folder: where tarnwick.mjs and tarnwick.wasm are (build-wasm/web).
export async function LoadModule(folder) {
  // emscripten 3.1.6's ES module looks for these CommonJS names under node.
  globalThis.__dirname = folder;
  globalThis.require = createRequire(join(folder, 'tarnwick.mjs'));
  const { default: createTarnwick } = await import(pathToFileURL(join(folder, 'tarnwick.mjs')).href);
  // Handed over, so the loader does not reach for node's fetch.
  return createTarnwick({ wasmBinary: readFileSync(join(folder, 'tarnwick.wasm')), print: () => {}, printErr: () => {} });
}
