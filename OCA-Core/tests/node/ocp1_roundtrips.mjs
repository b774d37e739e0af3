// Round trips of GetOcaVersion (or the root block's GetRole, or a gain object's GetGain) through the "aes70" npm package (a
// black-box peer), one at a time on one connection. Prints one JSON object: count, p50 and p99
// (microseconds), per second.
// Usage: node ocp1_roundtrips.mjs <node_modules folder that holds aes70> <port> <count>
//        [role | gain <object number>]

import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [modules, portText, countText, what, onoText] = process.argv.slice(2);
const load = (file) => import(pathToFileURL(path.join(modules, 'aes70', 'src', file)).href);
const A = await load('index.js');
const { TCPConnection } = await load('controller/TCP.js');

const connection = await TCPConnection.connect({ host: '127.0.0.1', port: Number(portText) });
const device = new A.RemoteDevice(connection);
const count = Number(countText || 2000);
const gain = what === 'gain' ? new A.RemoteControlClasses.OcaGain(Number(onoText), device) : null;
const call = what === 'role' ? () => device.Root.GetRole()
  : gain ? () => gain.GetGain()
  : () => device.DeviceManager.GetOcaVersion();
const times = [];
await call();
const start = process.hrtime.bigint();
for (let i = 0; i < count; i++) {
  const before = process.hrtime.bigint();
  await call();
  times.push(Number(process.hrtime.bigint() - before) / 1000);
}
const seconds = Number(process.hrtime.bigint() - start) / 1e9;
times.sort((a, b) => a - b);
const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))];
process.stdout.write(JSON.stringify({ count, p50: at(0.5), p99: at(0.99), perSecond: count / seconds }) + '\n');
device.close();
process.exit(0);
