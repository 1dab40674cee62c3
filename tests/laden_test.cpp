#include <gtest/gtest.h>

#include "hilfen.h"

TEST(Laden, EinfachesBuch) {
    Buchtext b;
    schreibeKopf(b);
    schreibeTafel(b, standardTafel());
    auto w = lade(b.str());
    float e = 0, a = 0, v = 0, f = 0;
    w->WB_tafelwerte(NAME_ENTF, 1500, 1013, 15, 0, 0, 21, &e, &a, &v, &f);
    EXPECT_EQ(e, 1500);
    EXPECT_NEAR(a, 175 * 0.00098174775, 1e-6);
    EXPECT_NEAR(f, 4.75, 1e-6);
}
