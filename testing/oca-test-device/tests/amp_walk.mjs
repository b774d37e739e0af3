// An independent controller (the "aes70" npm package, a black box) walks a simulated
// amplifier: root block members with their class IDs, the managers GetManagers lists, a gain,
// the serial number and the device name; then sets the gain.
// Usage: node amp_walk.mjs <node_modules folder> <port> <gain ONo> <new gain>

import { classIdText, list, openDevice, plain, statusOf } from
  '../../../OCA-Core/tests/node/aes70_client.mjs';

const [modules, portText, gainText, newGainText] = process.argv.slice(2);
const { C, device } = await openDevice(modules, portText);
const out = { members: {}, managers: [] };
for (const member of list(await device.Root.GetMembers())) {
  const ono = plain(member.ONo);
  const identification = await new C.OcaRoot(ono, device).GetClassIdentification();
  out.members[ono] = classIdText(identification.ClassID);
}
out.managers = list(await device.DeviceManager.GetManagers()).map((m) => plain(m.ObjectNumber));
out.serial = await device.DeviceManager.GetSerialNumber();
out.name = await device.DeviceManager.GetDeviceName();
const gain = new C.OcaGain(Number(gainText), device);
out.gain = plain(list(await gain.GetGain())[0]);
out.setStatus = await statusOf(gain.SetGain(Number(newGainText)));
process.stdout.write(JSON.stringify(out) + '\n');
device.close();
process.exit(0);
