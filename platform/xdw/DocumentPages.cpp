// Binders give the pages of their members, which are whole files of their own.
#include "platform/xdw/DocumentPages.h"

#include "platform/xdw/Pages.h"
#include "platform/xdw/XdwError.h"

namespace veskolm::platform::xdw {

int InsertPagesOf(Container& target, int insertBefore, const LoadedFile& source) {
  source.Require(XDW_PERM_COPY);
  // Pages come from the source at once or not at all.
  Savepoint change(target.Db());
  if (!source.container->IsBinder()) {
    int count = source.container->PageCount();
    CopyPages(target, insertBefore, *source.container, 1, count);
    change.Commit();
    return count;
  }
  int inserted = 0;
  Statement members(source.container->Db(), "SELECT data FROM binder_member ORDER BY position");
  while (members.Step()) {
    LoadedFile member = LoadBytes(members.Blob(0), nullptr);
    if (member.container->IsBinder()) Fail(XDW_E_BAD_FORMAT);
    inserted += InsertPagesOf(target, insertBefore + inserted, member);
  }
  change.Commit();
  return inserted;
}

int PagesOf(const LoadedFile& source) {
  return source.container->IsBinder() ? source.container->BinderPageTotal()
                                      : source.container->PageCount();
}

}  // namespace veskolm::platform::xdw
