# Seconds the slowest suites take (sanitizer tree, measured). A parallel run starts the costly
# suites first, so that no long suite starts when the others are done and runs on alone; ctest
# keeps its own measurements once a tree has run, and these only seed a fresh tree.
set(_tesk_test_costs
    OCACore_tst_ocp1flood 42
    ampsim_tst_canrig 38
    RemLib_tst_canremote_loop 37
    Controller_tst_devicelifecycle 30
    OcaLib_tst_ocalibe2e 24
    OcaLib_tst_ocaconnect 24
    CanLib_tst_firmwareupdate 23
    ocatestdevice_tst_ampoca 20
    CanLib_tst_canlibevents 19
    CanLib_tst_canlib 18
    RemLib_tst_ocaremote_amps 18
    CoreLib_tst_ostrasocket 14
    MailHelper_tst_melvo 13
    OCACore_tst_ocaproxycalls 14
    OcaLib_tst_ocaliblockorder 13
    ampsim_tst_canrigusb 13
    OstraLink_tst_ostraplugin 13
    OcaLib_tst_ocafirmwareupdate 12
    OCACore_tst_ocp1controller 12
    CoreLib_tst_tftpserver 11
    Controller_tst_controllerlive 10
    OCACore_tst_ocp1deafpeer 10)
while(_tesk_test_costs)
    list(POP_FRONT _tesk_test_costs _name _seconds)
    set(TESK_TEST_COST_${_name} ${_seconds})
endwhile()
