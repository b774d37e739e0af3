// A foreign OCP.1 controller, built on the "aes70" npm package, probes the controller's own
// node: it calls OnEvent (3.1) of a local event handler with a crafted property change of
// the given emitter, and SetResetKey of the device manager; prints both statuses as JSON.
// Usage: node probe_local_node.mjs <node_modules folder> <port> <handler ONo> <emitter ONo>
//        <property level> <float value>

import { connect, loadAes70, statusOf } from '../../../OCA-Core/tests/node/aes70_client.mjs';

const [modules, portText, handlerText, emitterText, levelText, valueText] = process.argv.slice(2);
const { A, TCPConnection } = await loadAes70(modules);
const { CommandRrq } = await import(
  new URL('file://' + modules + '/aes70/src/OCA.js').href);

const connection = await connect(TCPConnection, portText);
const device = new A.RemoteDevice(connection);

// Context blob (empty), event (emitter, 1.1), property (level.1), value, change type 1.
const bytes = new DataView(new ArrayBuffer(2 + 4 + 4 + 4 + 4 + 1));
let pos = 0;
bytes.setUint16(pos, 0); pos += 2;
bytes.setUint32(pos, Number(emitterText)); pos += 4;
bytes.setUint16(pos, 1); pos += 2;
bytes.setUint16(pos, 1); pos += 2;
bytes.setUint16(pos, Number(levelText)); pos += 2;
bytes.setUint16(pos, 1); pos += 2;
bytes.setFloat32(pos, Number(valueText)); pos += 4;
bytes.setUint8(pos, 1);

const out = {};
out.onEvent = await statusOf(device.send_command(
  new CommandRrq(Number(handlerText), 3, 1, 2, bytes.buffer), null));
out.setResetKey = await statusOf(new A.RemoteControlClasses.OcaDeviceManager(1, device)
  .SetResetKey(new Uint8Array(16), new Uint8Array(0)));
process.stdout.write(JSON.stringify(out) + '\n');
device.close();
process.exit(0);
