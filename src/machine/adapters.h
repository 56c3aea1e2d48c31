// Display adapter codes, as DetectAdapter reports them and the consoles give them.
#pragma once

constexpr int AdapterMda = 1;              // monochrome display adapter
constexpr int AdapterHercules = 2;         // Hercules graphics card
constexpr int AdapterCga = 3;
constexpr int AdapterEgaMono = 4;          // EGA with a monochrome display
constexpr int AdapterEgaColour = 5;
constexpr int AdapterVgaMono = 6;          // VGA/PS/2 display on the monochrome controller
constexpr int AdapterVgaColour = 7;
constexpr int AdapterPs2AnalogMono = 8;    // PS/2 analog monochrome without a VGA BIOS
constexpr int AdapterPs2Other = 9;         // other PS/2 display without a VGA BIOS
constexpr int AdapterEgaMonoSwitches = 10; // EGA switched to a monochrome monitor in colour mode
constexpr int AdapterVgaMonoOnColour = 11; // VGA/PS/2 monochrome display on the colour controller
constexpr int LastAdapterCode = 11;
