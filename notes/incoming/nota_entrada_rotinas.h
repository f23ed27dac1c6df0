#pragma once
// The tax routines of an incoming note's item: the checks of its CFOP, credit base and type and tax
// situations, the arrangement of the item editor's rate, value and release controls those checks imply, the
// relieved ICMS and the DIFAL method, base and value. The item editors call them while the user types (the
// demand flag off) and the note editor again before an item row is posted (the demand flag on). Each routine
// that reads the database runs one short query of its own; nothing is kept between calls.
#include <QDate>
#include <QString>

namespace ui {
class DBCheckBox;
class DBEdit;
class DBText;
}  // namespace ui

// A released value (its release box ticked: typed by the user) and a locked one (the calculation owns it).
void configurarCampoLiberado(ui::DBEdit* valor, ui::DBCheckBox* liberado);
// ISS: the release box applies only with a base and a rate above zero.
void configurarCampoLiberadoBaseAliquota(ui::DBEdit* base, ui::DBEdit* aliquota, ui::DBEdit* valor,
                                         ui::DBCheckBox* liberado);

bool validarSituacaoTributariaICMS(const QString& cst, bool valida, ui::DBEdit* aliquota, double transferencia,
                                   ui::DBEdit* valor, ui::DBCheckBox* liberado, const QString& categoria,
                                   double regimeEspecial);
bool validarSituacaoTributariaIPI(const QString& cst, bool valida, ui::DBEdit* aliquota, ui::DBEdit* valor,
                                  ui::DBCheckBox* liberado);
bool validarSituacaoTributariaPisCofins(const QString& cst, bool valida, ui::DBEdit* aliquotaPis, ui::DBEdit* valorPis,
                                        ui::DBEdit* aliquotaCofins, ui::DBEdit* valorCofins,
                                        ui::DBCheckBox* liberadoPis, ui::DBCheckBox* liberadoCofins);
bool validarCFOPEntrada(double cfop);
// The allowed pair writes its description into the display's field; a refused one empties it.
bool validarTipoCreditoCFOP(ui::DBText* descricao, double cfop, double credito);
bool validarBaseCreditoCFOP(ui::DBText* descricao, double cfop, double credito);
bool validarPisCofinsPessoaFisica(const QString& cst, double fornecedor);

// ICMS due after the relief and the relieved part, each rounded to cents with halves to the even neighbour.
void calcularIcmsDesonerado(double& icms, double& desonerado, double base, double aliquota, double aliquotaDesoneracao);

// The DIFAL method letter of an item: the best-ranked entry-tax parameter row (when automatic entry taxes are
// on), else the fiscal classification's exception, else the supplier's; "U" when none applies. Rows of equal
// rank are taken in the order they were registered.
QString buscarFormaCalculoDifal(const QString& cst, const QString& ufOrigem, const QString& ufDestino, double fornecedor,
                                double material, double categoria, double naturezaEstabelecimento,
                                double enquadramento, double classificacaoFiscal, double cfop, const QDate& dataEntrada);
double calcularDiferencialAliquota(double interna, double origem);
double calcularBaseDifal(const QString& forma, double valorMercadoria, double diferencial, double aliquotaOrigem,
                         double aliquotaInterna, int liberaBase, double base);
double calcularValorDifal(const QString& forma, double valorMercadoria, double diferencial, double aliquotaOrigem,
                          double aliquotaInterna, double base);
void calcularBaseValorDifal(const QString& forma, double& valor, double& base, double valorMercadoria,
                            double diferencial, double aliquotaOrigem, double aliquotaInterna, int liberaBase,
                            double baseDigitada);

// The e-document windows' URL encoder (one encoder in the system: the e-document control's).
QString codificarURL(const QString& texto);
