# Seconds the slowest suites take (sanitizer tree, measured). A parallel run starts the costly
# suites first, so that no long suite starts when the others are done and runs on alone; ctest
# keeps its own measurements once a tree has run, and these only seed a fresh tree.
set(_tesk_test_costs
    ocatestdevice_tst_ampoca 40 ampsim_tst_canrig 38 RemLib_tst_canremote_loop 38
    Controller_tst_devicefamily 36 OCACore_tst_ocp1flood 32 CanLib_tst_canlibevents 32
    Controller_tst_projectfilereader 12 OcaLib_tst_ocalibe2e 26 Controller_tst_projectmanager 25
    RemLib_tst_ocaremote_amps 24 OcaLib_tst_ocaconnect 23 CanLib_tst_firmwareupdate 21
    CanLib_tst_canlib 21 Gui_tst_detailsviews 19 OCACore_tst_ocaproxycalls 18
    OcaLib_tst_ocaliblockorder 16 GuiLib_tst_itemeqlarge 15 CoreLib_tst_tftpserver 14
    CoreLib_tst_ostrasocket 14 ampsim_tst_canrigusb 13 Tesk_tst_startup 13
    OstraLink_tst_ostraplugin 13 Controller_tst_firmware 13 OcaLib_tst_ocafirmwareupdate 12
    OCACore_tst_ocp1controller 12 Gui_tst_mainwindow 12 Gui_tst_channelpages 12
    OCACore_tst_ocp1connection 10 MailHelper_tst_melvo 10 Gui_tst_remotedocks 10
    Controller_tst_groupsandtemplates 10 Controller_tst_controllerlive 10 Gui_tst_remoteview 9
    Controller_tst_systemcheck 9 Controller_tst_firmwareroads 9 OCACore_tst_ocp1deafpeer 8
    CoreLib_tst_tftpserverput 8)
while(_tesk_test_costs)
    list(POP_FRONT _tesk_test_costs _name _seconds)
    set(TESK_TEST_COST_${_name} ${_seconds})
endwhile()
