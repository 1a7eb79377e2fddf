/*
 * Builds a view from a page content in a fixed sequence: role test, layout style, view, common
 * settings, then the controls one after another. createView feeds the cached children to
 * addControl, while createSubView feeds it a single content. addControl either turns a content
 * into a control that the view takes over, or, for a junction, calls itself for every usable
 * target. The set of junction ids passed down this recursion is what makes it end.
 */
#include "ViewBuilder.h"

#include "BL/CacheManager.h"
#include "BL/SettingManager.h"
#include "Core/Time/Clock.h"
#include "Core/Utils/NumberText.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "View.h"
#include "Viewer/ControlFactory.h"
#include "Viewer/Controls/Control.h"

#include <cmath>

namespace Vantel::Pagora::Viewer::Views {

namespace {

const QString JUNCTION = QStringLiteral("Junction");
// Compared with short class names from the meta-object, so these two texts must follow a renaming
// of the classes.
const QString SCREENSAVER_VIEW = QStringLiteral("ScreensaverView");
const QString USER_PROFILE_VIEW = QStringLiteral("UserProfileView");

// The view's class or one of its base classes has that short name.
bool isViewOf(const View& view, const QString& shortClassName)
{
    // Walks from the object's real class up to the root, where superClass() gives null, so a class
    // derived from ScreensaverView also counts as one.
    for (const QMetaObject* type = view.metaObject(); type; type = type->superClass())
        if (ControlFactory::shortClassName(*type) == shortClassName)
            return true;
    return false;
}

// Active, and (outside preview mode) within its validity dates.
bool mayShow(const ViewBuilder::Content& content)
{
    if (!content.isActive())
        return false;
    // Preview skips the dates only; an inactive content has already been turned away.
    if (BL::SettingManager::instance().viewerRunsInPreviewMode())
        return true;
    // The clock is read once, so both limits are compared with the same moment. Both are
    // inclusive, and a missing or invalid date sets no limit on its side.
    const QDateTime now = Core::Time::Clock::now();
    const std::optional<QDateTime> from = content.validFrom();
    if (from && from->isValid() && *from > now)
        return false;
    const std::optional<QDateTime> to = content.validTo();
    if (to && to->isValid() && *to < now)
        return false;
    return true;
}

} // namespace

ViewBuilder::ViewBuilder(IContentEventHandler* contentEventHandler)
    : _ContentEventHandler(contentEventHandler)
{
}

ViewBuilder::~ViewBuilder() = default;

QString ViewBuilder::pageStyleOf(const Content* page)
{
    std::optional<QString> style;
    if (page) {
        const Core::Xml::XmlElement element = page->data();
        if (!element.isNull())
            style = element.attribute(QStringLiteral("style"));
    }
    return View::pageStyle(style ? *style : BL::SettingManager::instance().layoutStyle());
}

std::unique_ptr<View> ViewBuilder::makeView(Content* content, const QString& orientation, const QString& style)
{
    return View::create(content, orientation, style);
}

void ViewBuilder::prepareView(View& view, Content* content, double languageId) const
{
    Q_UNUSED(content);
    Q_UNUSED(languageId);
    view.setShowAddJunctionButton(_ShowAddJunctionButton);
    view.setContentEventHandler(_ContentEventHandler);
    // 100 % of the width and of the height: the view fills the container.
    view.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The page itself is tested for the role only; activity and dates are tested in addControl, for
// what goes on it.
std::unique_ptr<View> ViewBuilder::createView(Content* content, double languageId, const QString& orientation)
{
    if (!content || !checkRestriction(content))
        return nullptr;
    const QString style = pageStyleOf(content);
    std::unique_ptr<View> view = makeView(content, orientation, style);
    if (!view)
        return nullptr;
    prepareView(*view, content, languageId);

    const BL::CacheManager::ContentList children =
        BL::CacheManager::instance()->getChildContents(content->contentId(), languageId);
    for (const BL::CacheManager::ContentPtr& child : children) {
        if (!child || !checkRestriction(child.get()))
            continue;
        // A fresh set for each child: a junction already expanded for one child may be expanded
        // again for the next.
        QSet<double> expanding;
        addControl(view.get(), child, languageId, orientation, style, expanding);
    }
    return view;
}

std::unique_ptr<View> ViewBuilder::createSubView(Content* page, Content* control, double languageId,
                                                 const QString& orientation)
{
    if (!page)
        return nullptr;
    const QString style = pageStyleOf(page);
    std::unique_ptr<View> view = makeView(page, orientation, style);
    if (!view)
        return nullptr;
    prepareView(*view, page, languageId);
    if (control) {
        // The caller keeps the control's record; the view does not own it.
        QSet<double> expanding;
        // This pointer is not null but owns nothing, so it passes the null test in addControl, and
        // keepContent does not prolong the record's life. The control must still be active and
        // within its dates, else the view stays empty.
        addControl(view.get(), std::shared_ptr<Content>(std::shared_ptr<Content>(), control), languageId,
                   orientation, style, expanding);
    }
    return view;
}

bool ViewBuilder::checkRestriction(const Content* content) const
{
    if (std::isnan(_RestrictedToRoleId))
        return true;
    const std::optional<QString> restrictTo = content->restrictTo();
    if (!restrictTo || restrictTo->isEmpty())
        return true;
    const QString role = Core::Utils::NumberText::toText(_RestrictedToRoleId);
    // Whole pieces are compared, not substrings: role 5 matches "15;5" but not "15;25".
    const QStringList pieces = restrictTo->split(QLatin1Char(';'));
    return pieces.contains(role);
}

void ViewBuilder::addControl(View* view, const ContentPtr& content, double languageId, const QString& orientation,
                             const QString& style, QSet<double>& expanding)
{
    if (!view || !content || !content->isActive())
        return;
    if (!mayShow(*content))
        return;

    if (content->type() == JUNCTION) {
        // A junction that reaches itself through its targets stops at the
        // second visit on the same path.
        const double id = content->contentId();
        if (expanding.contains(id))
            return;
        expanding.insert(id);
        const Core::Xml::XmlElement element = content->data();
        const QList<Core::Xml::XmlElement> entries = element.isNull() ? QList<Core::Xml::XmlElement>()
                                                                      : element.children();
        for (const Core::Xml::XmlElement& entry : entries) {
            // Ids that are not numbers or not above 0 are skipped before the cache is asked.
            const double targetId = Core::Utils::NumberText::toNumber(entry.attributeText(QStringLiteral("id")));
            if (std::isnan(targetId) || !(targetId > 0))
                continue;
            const ContentPtr target = BL::CacheManager::instance()->getContent(targetId, languageId);
            if (!target)
                continue;
            addControl(view, target, languageId, orientation, style, expanding);
        }
        // Leaving the path frees the id. If junction 10 names junctions 20 and 30 and both name
        // 40, then 40 is expanded twice; if 20 names 10 again, that inner 10 is stopped.
        expanding.remove(id);
        return;
    }

    std::unique_ptr<Controls::Control> control = ControlFactory::getControl(content->type().value_or(QString()));
    if (!control)
        return;
    // The control gets a bare pointer here, hence the keepContent below. All values are set before
    // initializeControl, so that it finds them in place.
    control->setContent(content.get());
    control->setContentEventHandler(_ContentEventHandler);
    control->setLanguageId(languageId);
    control->setOrientation(orientation);
    control->setLayoutStyle(style);
    control->setIsScreensaver(isViewOf(*view, SCREENSAVER_VIEW));
    control->setIsUserProfile(isViewOf(*view, USER_PROFILE_VIEW));
    control->initializeControl();
    // The page keeps the record alive while its control shows it.
    view->keepContent(content);
    // Ownership passes to the view. Without an index the control is appended, so the order of
    // these calls is the order on the page.
    view->addControl(control.release());
}

} // namespace Vantel::Pagora::Viewer::Views
