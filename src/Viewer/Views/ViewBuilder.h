#pragma once

#include <QSet>
#include <QString>
#include <limits>
#include <memory>
#include "Core/Utils/Values.h"

namespace Vantel::Pagora::ServiceAccess::Transfer::Objects {
class Content;
}
namespace Vantel::Pagora::Viewer::Interface {
class IContentEventHandler;
}

namespace Vantel::Pagora::Viewer::Views {

class View;

// Turns contents into views. Given a page content it makes the view of the
// page's kind in the page's layout style and gives it one control for each
// child content that may be shown now, in the order of the content cache;
// junction contents are replaced by the contents they name. Given a page
// content and one control content it makes a temporary view that holds just
// that control.
//
// What a user sees of the content tree is decided here: inactive contents,
// contents outside their validity dates (except in preview mode) and
// contents restricted to other roles are left out, silently, as are junction
// targets missing from the cache and kinds without a registered control.
//
// The layout style of a page is the text of its element's attribute `style`
// when the element has one (even an empty one), otherwise the setting
// layoutStyle; a text that is no page style falls back as View::pageStyle
// says (traced). The view and every control on it get that same style.
//
// The builder holds no views or controls: what it makes belongs to the caller.
class ViewBuilder
{
public:
    using Content = ServiceAccess::Transfer::Objects::Content;
    using IContentEventHandler = Interface::IContentEventHandler;

    // The handler is given to every view and control made; not owned.
    explicit ViewBuilder(IContentEventHandler* contentEventHandler);
    virtual ~ViewBuilder();

    // Given to every view made (editor mode).
    bool showAddJunctionButton() const { return _ShowAddJunctionButton; }
    void setShowAddJunctionButton(bool value) { _ShowAddJunctionButton = value; }
    IContentEventHandler* contentEventHandler() const { return _ContentEventHandler; }
    void setContentEventHandler(IContentEventHandler* handler) { _ContentEventHandler = handler; }
    // The role whose contents may be shown; NaN (the start): no restriction.
    void setRestrictedToRoleId(double roleId) { _RestrictedToRoleId = roleId; }
    double restrictedToRoleId() const { return _RestrictedToRoleId; }

    // The view of a page content with its child contents (of `languageId`,
    // with the default language's that it lacks) as controls. None for no
    // content and for a page that fails the role test; a view without
    // controls otherwise. `orientation` is "portrait" or "landscape".
    std::unique_ptr<View> createView(Content* content, double languageId, const QString& orientation);
    // A temporary view of the page content holding one control made from the
    // control content; the page's children are not read and neither content
    // goes through the role test. None for no page.
    std::unique_ptr<View> createSubView(Content* page, Content* control, double languageId,
                                        const QString& orientation);

    // The layout style of a page content (see the class comment).
    static QString pageStyleOf(const Content* page);

protected:
    // Makes the view for the page (View::create).
    virtual std::unique_ptr<View> makeView(Content* content, const QString& orientation, const QString& style);

private:
    bool checkRestriction(const Content* content) const;
    void prepareView(View& view, Content* content, double languageId) const;
    using ContentPtr = std::shared_ptr<Content>;
    // `expanding` holds the ids of the junctions being expanded on the current
    // path, so that a junction that reaches itself through its targets stops
    // there.
    void addControl(View* view, const ContentPtr& content, double languageId, const QString& orientation,
                    const QString& style, QSet<double>& expanding);

    bool _ShowAddJunctionButton = false;
    IContentEventHandler* _ContentEventHandler;
    double _RestrictedToRoleId = NaN;
};

} // namespace Vantel::Pagora::Viewer::Views
