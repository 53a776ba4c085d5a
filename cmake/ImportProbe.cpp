// Imports GetTickCount64, which Windows XP lacks: the import check must
// refuse this program.
extern "C" __declspec(dllimport) unsigned long long __stdcall GetTickCount64();

int main() { return static_cast<int>(GetTickCount64() & 1); }
