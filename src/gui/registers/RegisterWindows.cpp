#include "registers/RegisterWindows.h"

#include "registers/GridRegisters.h"

namespace girn::gui {

QList<RegisterWindowEntry> RegisterWindowFactories() {
  return {
      {QStringLiteral("Fornecedores"), [](const AppContext &c) { return MakeSupplierWindow(c.dm); }},
      {QStringLiteral("Conta Bancária"), [](const AppContext &c) { return MakeBankAccountWindow(c.dm); }},
      {QStringLiteral(" Itens da Licit."), [](const AppContext &c) { return MakeItemWindow(c.dm); }},
  };
}

} // namespace girn::gui
