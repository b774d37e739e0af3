#pragma once
// The real-time part of the widget benchmark, run after the timed cases.

void runWidgetIdleBench();
