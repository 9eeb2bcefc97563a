#pragma once
// The body of each statement's report, between the frame's header and footer: column headings,
// groups, detail lines and totals. Each fills `r` (already framed by aplicaMoldura) and reads the
// given sources, which must outlive the report.
#include "print/report.h"

namespace reports {

void layoutQuadro1(print::Report& r, const print::DataSource& q1);
void layoutQuadro2(print::Report& r, const print::DataSource& q2);
void layoutQuadro3(print::Report& r, const print::DataSource& q3);
void layoutQuadro5(print::Report& r, const print::DataSource& q5a, const print::DataSource& q5b,
                   const print::DataSource& q5c);

}  // namespace reports
