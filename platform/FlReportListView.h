// A report list view as an FLTK widget: a TFlFormHost whose form holds one
// TReportListView that fills it.
//
//     platform::TFlReportListView orders(10, 40, 300, 250);
//     orders.List().SetNrOfColumns(2);
//     orders.List().SetColumnHeader(1, "Name");
//
// Link Orvex::platform_fltk and Orvex::orvex_replist.
#pragma once

#include "platform/FlFormHost.h"
#include "replist/Orvex_replist.h"

namespace platform {

class TFlReportListView : public TFlFormHost {
public:
    TFlReportListView(int X, int Y, int W, int H, const char* L = nullptr)
        : TFlFormHost(X, Y, W, H, L), m_list(new orvex::TReportListView(&Form())) {
        m_list->SetAlign(alClient);
        m_list->SetParent(&Form());
        Realign();
        Form().SetActiveControl(m_list);
    }

    // The control; it belongs to the host's form and lives as long as the widget.
    orvex::TReportListView& List() const { return *m_list; }

private:
    orvex::TReportListView* m_list;
};

}  // namespace platform
