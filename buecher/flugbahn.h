// Firing tables computed from a small point-mass trajectory model with air
// drag (the model of examples/erzeugen.py: a standard atmosphere with a
// temperature lapse, a drag coefficient over Mach number, fourth-order
// Runge-Kutta), written as books: correct tables whose columns curve as
// real ones do, for the tests of the checker's shape rules.
#ifndef WURFBUCH_BUECHER_FLUGBAHN_H
#define WURFBUCH_BUECHER_FLUGBAHN_H

#include <string>

namespace buecher {

struct Geschuetz {
    double kaliber = 155;  // mm
    double masse = 43.5;   // kg
    double v0 = 684;       // m/s
    double formfaktor = 1.0;
    double drift_k = 0.0105, drift_n = 1.83;  // spin drift in mils: k * t^n
};

struct Tafelwerk {
    Geschuetz geschuetz;
    int min = 2000, max = 8000, delta = 500;
    int stellen = 1;        // decimals of the standard table (the deviations have one more)
    bool abweichungen = true;  // the LUFTDRUCK, LUFTTEMP, DELTA_V0 and QUERWIND tables and the powder temperature
};

// The book of the tables; the ranges must be within reach below 1000 mils.
std::string tafelwerkBuch(const Tafelwerk& w);

}  // namespace buecher

#endif
