// Where the page finds its WebAssembly module. Served, it is its own file
// beside the page, compiled as it downloads. Opened from disk, where a browser
// fetches nothing, it comes as text from a classic script beside the page; a
// copy from "Download this page" holds that text in itself.
import { Base64Bytes, BytesBase64 } from './base64';

export const wasmFile = 'tarnwick.wasm';
export const wasmScript = 'tarnwick-wasm.js';
// The element a downloaded copy holds the module in, as base64.
export const inlineWasmId = 'tarnwick-wasm';

declare global {
  // Set by the classic script beside the page.
  var tarnwickWasm: string | undefined;
}

function ScriptBeside(): Promise<string> {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = new URL(wasmScript, document.baseURI).href;
    script.onload = () => (globalThis.tarnwickWasm ? resolve(globalThis.tarnwickWasm) : reject(new Error(`${wasmScript} holds no module`)));
    script.onerror = () => reject(new Error(`neither ${wasmFile} nor ${wasmScript} could be read beside the page; “Download this page” gives a copy that works anywhere`));
    document.head.append(script);
  });
}

// The module as base64, from wherever this page has it.
export async function WasmBase64(): Promise<string> {
  const inline = document.getElementById(inlineWasmId);
  if (inline?.textContent) return inline.textContent.trim();
  if (globalThis.tarnwickWasm) return globalThis.tarnwickWasm;
  if (location.protocol !== 'file:') {
    try {
      const response = await fetch(new URL(wasmFile, document.baseURI));
      if (response.ok) {
        return BytesBase64(new Uint8Array(await response.arrayBuffer()));
      }
    } catch {
      // read from the script beside the page instead
    }
  }
  return ScriptBeside();
}

export async function LoadWasm(): Promise<WebAssembly.Module> {
  const inline = document.getElementById(inlineWasmId);
  if (!inline && location.protocol !== 'file:') {
    try {
      const response = await fetch(new URL(wasmFile, document.baseURI));
      if (response.ok) {
        // Served as application/wasm it compiles while it downloads.
        if (response.headers.get('content-type')?.startsWith('application/wasm')) return await WebAssembly.compileStreaming(response);
        return await WebAssembly.compile(await response.arrayBuffer());
      }
    } catch {
      // read from the script beside the page instead
    }
  }
  return WebAssembly.compile((await WasmBase64().then(Base64Bytes)) as BufferSource);
}
