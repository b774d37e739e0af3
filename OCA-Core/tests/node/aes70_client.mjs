// What the client scripts share: the "aes70" npm package loaded from a given node_modules
// folder, a connection to a device on loopback, and the forms in which answers are compared.

import path from 'node:path';
import { pathToFileURL } from 'node:url';

// The package's classes and a RemoteDevice connected to 127.0.0.1:port.
export async function connect(modules, port) {
  const load = (file) => import(pathToFileURL(path.join(modules, 'aes70', 'src', file)).href);
  const A = await load('index.js');
  const { TCPConnection } = await load('controller/TCP.js');
  const connection = await TCPConnection.connect({ host: '127.0.0.1', port: Number(port) });
  return { A, C: A.RemoteControlClasses, device: new A.RemoteDevice(connection) };
}

// 0 for a call that succeeds, else the status number of its failure.
export async function statusOf(promise) {
  try {
    await promise;
    return 0;
  } catch (error) {
    const status = error && error.status;
    return status && typeof status.value === 'number' ? status.value : String(status ?? error);
  }
}

// Several outputs come as one object; keep them as a plain array.
export function list(result) {
  if (Array.isArray(result)) return result;
  if (result && typeof result.item === 'function' && typeof result.length === 'number') {
    return Array.from({ length: result.length }, (_, i) => result.item(i));
  }
  if (result && Array.isArray(result.values)) return result.values;
  return [result];
}

export const plain = (value) =>
  value && typeof value === 'object' && 'value' in value ? value.value : value;
