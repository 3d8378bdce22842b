// tarncap: lists the video input devices and captures live video into AVI or BMP files.
#include "tools/tarncap/run.h"

int main(int argc, char** argv) { return tarncap::Run(argc, argv); }
