// An independent OCP.1 controller against the boolean, bit-string and delay actuators of
// oca-test-device --populate, built on the "aes70" npm package (a black-box peer). Reads the
// class identification of every object number given, then drives the three actuators.
// Prints one JSON object with the answers.
// Usage: node ocp1_signal_actuators_client.mjs <node_modules folder> <port>
//        <boolean ONo> <bit-string ONo> <delay ONo> <ONo>...

import { classIdText, connect, list, loadAes70, statusOf } from './aes70_client.mjs';

const [modules, portText, ...onoTexts] = process.argv.slice(2);
const [booleanONo, bitsONo, delayONo] = onoTexts.map(Number);
const { A, TCPConnection } = await loadAes70(modules);
const device = new A.RemoteDevice(await connect(TCPConnection, portText));
const C = A.RemoteControlClasses;

const bitsOf = (bits) => Array.from(bits, (bit) => (bit ? 1 : 0));

const out = { classes: {} };
for (const ono of onoTexts.map(Number)) {
  const identification = await new C.OcaRoot(ono, device).GetClassIdentification();
  out.classes[ono] = [classIdText(identification.ClassID), identification.ClassVersion];
}

const boolean = new C.OcaBooleanActuator(booleanONo, device);
out.booleanBefore = await boolean.GetSetting();
out.setBooleanFalse = await statusOf(boolean.SetSetting(false));
out.booleanAfter = await boolean.GetSetting();
await boolean.SetSetting(true);

const bits = new C.OcaBitstringActuator(bitsONo, device);
out.setBit3 = await statusOf(bits.SetBit(3, true));
out.setBit16 = await statusOf(bits.SetBit(16, true));
out.bits = bitsOf(await bits.GetBitstring());
await bits.SetBit(3, false);

const delay = new C.OcaDelay(delayONo, device);
out.delayBefore = list(await delay.GetDelayTime());
out.setDelayQuarter = await statusOf(delay.SetDelayTime(0.25));
out.setDelayTooLong = await statusOf(delay.SetDelayTime(0.75));
out.delayAfter = list(await delay.GetDelayTime());
await delay.SetDelayTime(out.delayBefore[0]);

process.stdout.write(JSON.stringify(out) + '\n');
device.close();
process.exit(0);
