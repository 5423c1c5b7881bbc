#pragma once
// The Japanese UI font of Windows: "Yu Gothic UI" where it is installed, otherwise
// "MS UI Gothic". The window's controls and the plot both write in it.
const wchar_t* windowsUiFontFamily();
