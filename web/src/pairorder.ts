// The pairs' numbers and their orders, shared by the worker, which sorts
// them most similar first before the page has them, and the pair table,
// which sorts them again by the column a person picks.

export type Column = 'a' | 'b' | 'shared' | 'total' | 'value';

// Each pair's numbers, pair k in the order the module lists them (i < j, row by row).
export interface PairNumbers {
  a: Int32Array;
  b: Int32Array;
  shared: Int32Array;
  total: Int32Array;
  value: Float64Array; // NaN where no class holds either
}

// phones x phones counts, row by row, as the module gives them.
export function PairNumbersOf(phones: number, shared: Int32Array, total: Int32Array): PairNumbers {
  const count = (phones * (phones - 1)) / 2;
  const pairs: PairNumbers = { a: new Int32Array(count), b: new Int32Array(count), shared: new Int32Array(count), total: new Int32Array(count), value: new Float64Array(count) };
  let k = 0;
  for (let i = 0; i < phones; ++i)
    for (let j = i + 1; j < phones; ++j, ++k) {
      pairs.a[k] = i;
      pairs.b[k] = j;
      pairs.shared[k] = shared[i * phones + j];
      pairs.total[k] = total[i * phones + j];
      pairs.value[k] = pairs.total[k] ? pairs.shared[k] / pairs.total[k] : NaN;
    }
  return pairs;
}

// The pairs by a column, NaN last whichever the direction, ties in pair order.
export function SortedPairs(pairs: PairNumbers, column: Column, descending: boolean): Int32Array {
  const key = pairs[column];
  const sign = descending ? -1 : 1;
  const order = new Int32Array(key.length);
  for (let k = 0; k < order.length; ++k) order[k] = k;
  return order.sort((x, y) => {
    const p = key[x];
    const q = key[y];
    if (Number.isNaN(p) !== Number.isNaN(q)) return Number.isNaN(p) ? 1 : -1;
    return (Number.isNaN(p) ? 0 : (p - q) * sign) || pairs.a[x] - pairs.a[y] || pairs.b[x] - pairs.b[y];
  });
}
