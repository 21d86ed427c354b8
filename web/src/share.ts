// A link that opens the page on the same inputs: the bundled chart's name or
// the person's own tables, the inventory and its name, and the most classes,
// compressed into the address's fragment (after "#"), which a browser keeps
// to itself and never sends to a server.
import { Base64Bytes, BytesBase64 } from './base64';
import type { Source } from './protocol';

export interface Shared {
  chart: string;
  features: Source | null;
  diacritics: Source | null;
  inventory: Source;
  maxClasses: string;
}

// The fragment's name for the inputs: "#inputs=...".
const key = 'inputs=';
// The longest link given: mail programs and course pages pass links this long.
export const longestLink = 65536;

// A source as given: its bytes exactly, so that the link computes the same files.
interface PackedSource {
  name: string;
  bytes: string; // base64
}

interface Packed {
  chart: string;
  features: PackedSource | null;
  diacritics: PackedSource | null;
  inventory: PackedSource;
  maxClasses: string;
}

function Pack(source: Source): PackedSource {
  const bytes = typeof source.text === 'string' ? new TextEncoder().encode(source.text) : source.text;
  return { name: source.name, bytes: BytesBase64(bytes) };
}

function Unpack(packed: PackedSource | null): Source | null {
  return packed ? { name: String(packed.name), text: Base64Bytes(String(packed.bytes)) } : null;
}

async function Through(bytes: Uint8Array, stream: CompressionStream | DecompressionStream): Promise<Uint8Array> {
  const piped = new Blob([bytes as BlobPart]).stream().pipeThrough(stream);
  return new Uint8Array(await new Response(piped).arrayBuffer());
}

const toUrl: Record<string, string> = { '+': '-', '/': '_', '=': '' };
const fromUrl: Record<string, string> = { '-': '+', _: '/' };

// The page's address with the inputs in its fragment.
export async function LinkTo(shared: Shared, page: string): Promise<string> {
  const packed: Packed = {
    chart: shared.chart,
    features: shared.features && Pack(shared.features),
    diacritics: shared.diacritics && Pack(shared.diacritics),
    inventory: Pack(shared.inventory),
    maxClasses: shared.maxClasses,
  };
  const compressed = await Through(new TextEncoder().encode(JSON.stringify(packed)), new CompressionStream('deflate-raw'));
  return `${page.replace(/#.*$/, '')}#${key}${BytesBase64(compressed).replace(/[+/=]/g, (c) => toUrl[c])}`;
}

// The inputs a fragment holds; null when it holds none. Throws for one that can't be read.
export async function SharedIn(fragment: string): Promise<Shared | null> {
  const at = fragment.indexOf(key);
  if (at < 0) return null;
  const text = fragment.slice(at + key.length).replace(/[-_]/g, (c) => fromUrl[c]);
  const json = await Through(Base64Bytes(text + '='.repeat((4 - (text.length % 4)) % 4)), new DecompressionStream('deflate-raw'));
  const packed = JSON.parse(new TextDecoder().decode(json)) as Packed;
  if (typeof packed.chart !== 'string' || !packed.inventory) throw new Error('it names no chart or no inventory');
  return {
    chart: packed.chart,
    features: Unpack(packed.features),
    diacritics: Unpack(packed.diacritics),
    inventory: Unpack(packed.inventory)!,
    maxClasses: String(packed.maxClasses ?? ''),
  };
}
