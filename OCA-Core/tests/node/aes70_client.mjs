// What the aes70-based client scripts share: loading the package from the node_modules folder
// given on the command line, the connection to oca-test-device, and reading its answers.

import path from 'node:path';
import { pathToFileURL } from 'node:url';

// The package's index module and its TCP connection class.
export async function loadAes70(modules) {
  const load = (file) => import(pathToFileURL(path.join(modules, 'aes70', 'src', file)).href);
  const A = await load('index.js');
  const { TCPConnection } = await load('controller/TCP.js');
  return { A, TCPConnection };
}

export async function connect(TCPConnection, portText) {
  return TCPConnection.connect({ host: '127.0.0.1', port: Number(portText) });
}

// The status a call answers: 0, the device's status number, or the error's text.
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
  (value && typeof value === 'object' && 'value' in value ? value.value : value);

// A class ID's fields joined with dots.
export const classIdText = (classId) => (typeof classId === 'string'
  ? [...classId].map((c) => c.charCodeAt(0)).join('.')
  : String(classId));

// The package's classes and a RemoteDevice connected to 127.0.0.1:port.
export async function openDevice(modules, port) {
  const { A, TCPConnection } = await loadAes70(modules);
  const connection = await connect(TCPConnection, port);
  return { A, C: A.RemoteControlClasses, device: new A.RemoteDevice(connection) };
}
