// The module's certificate layouts: one export per plant's form, each only calling its layout with the
// address of the window variable it was given.
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/layouts_certificado.h"
#include "printing/guides/layouts_guia.h"

#define KORVA_EXPORT extern "C" __attribute__((visibility("default")))

using J = TF_CertificadoInspecao;
using A = TF_CertificadoInspecaoAvulsa;

KORVA_EXPORT void ex_impressao_certificado_sanitario_avulso_dravik(A** j) { imprimirCertificadoAvulsoDravik(j); }
KORVA_EXPORT void ex_impressao_certificado_sanitario_selvor(J** j) { imprimirCertificadoSelvor(j); }
KORVA_EXPORT void ex_impressao_certificado_sanitario_selvornorte(J** j) { imprimirCertificadoSelvorNorte(j); }
KORVA_EXPORT void ex_impressao_certificado_sanitario_dravik(J** j) { imprimirCertificadoDravik(j); }
KORVA_EXPORT void ex_impressao_certificado_sanitario_kestril(J** j) { imprimirCertificadoKestril(j); }
KORVA_EXPORT void ex_impressao_certificado_sanitario_orvane(J** j) { imprimirCertificadoOrvane(j); }
KORVA_EXPORT void ex_impressao_certificado_sanitario_orvane_ambrosa(J** j) { imprimirCertificadoOrvaneAmbrosa(j); }
KORVA_EXPORT void ex_impressao_certificado_sanitario_orvane_trelvik(J** j) { imprimirCertificadoOrvaneTrelvik(j); }
KORVA_EXPORT void ex_ImpressaoCertificadoSanitarioOrvaneVelcaro(J** j) { imprimirCertificadoOrvaneVelcaro(j); }
KORVA_EXPORT void ex_impressao_certificado_sanitario_tamaru(J** j) { imprimirCertificadoTamaru(j); }
KORVA_EXPORT void ex_impressao_certificado_sanitario_tamaru_para(J** j) { imprimirCertificadoTamaruPara(j); }
KORVA_EXPORT void ex_impressao_certificado_sanitario_irsolva(J** j) { imprimirCertificadoIrsolva(j); }
KORVA_EXPORT void ex_impressao_certificado_sanitario_jendara(J** j) { imprimirCertificadoJendara(j); }
KORVA_EXPORT void ex_impressao_certificado_sanitario_wistrel(J** j) { imprimirCertificadoWistrel(j); }
KORVA_EXPORT void ex_impressao_certificado_sanitario_lurvento(J** j) { imprimirCertificadoLurvento(j); }
KORVA_EXPORT void ex_impressao_certificado_sanitario_zarembo(J** j) { imprimirCertificadoZarembo(j); }
KORVA_EXPORT void ex_impressao_certificado_sanitario_mervatos(J** j) { imprimirCertificadoMervatos(j); }
KORVA_EXPORT void ex_impressao_certificado_sanitario_plen_via(J** j) { imprimirCertificadoPlenvia(j); }

KORVA_EXPORT void ex_ImpressaoGuiaTransitoCaldrun(J** j) { imprimirGuiaCaldrun(j); }
KORVA_EXPORT void ex_impressao_guia_transito_caldrun_nordelia(J** j) { imprimirGuiaCaldrunNordelia(j); }
KORVA_EXPORT void ex_impressao_guia_transito_velcaro(J** j) { imprimirGuiaVelcaro(j); }
KORVA_EXPORT void ex_impressao_guia_transito_zarembo(J** j) { imprimirGuiaZarembo(j); }
KORVA_EXPORT void ex_impressao_guia_transito_wistrel(J** j) { imprimirGuiaWistrel(j); }
KORVA_EXPORT void ex_ImpressaoGuiaTransitoKesTril(J** j) { imprimirGuiaKestril(j); }
KORVA_EXPORT void ex_impressao_guia_transito_umbrel(J** j) { imprimirGuiaUmbrel(j); }
KORVA_EXPORT void ex_impressao_guia_transito_orvane(J** j) { imprimirGuiaOrvane(j); }
KORVA_EXPORT void ex_impressao_guia_transito_orvane_ambrosa(J** j) { imprimirGuiaOrvaneAmbrosa(j); }
KORVA_EXPORT void ex_ImpressaoGuiaTransitoOrvaneVelcaro(J** j) { imprimirGuiaOrvaneVelcaro(j); }
KORVA_EXPORT void ex_impressao_guia_transito_selvor(J** j) { imprimirGuiaSelvor(j); }
KORVA_EXPORT void ex_impressao_guia_transito_selvornorte(J** j) { imprimirGuiaSelvorNorte(j); }
KORVA_EXPORT void ex_impressao_guia_transito_dravikdravik(J** j) { imprimirGuiaDravik(j); }
KORVA_EXPORT void ex_impressao_guia_transito_avulso_dravik(A** j) { imprimirGuiaAvulsoDravik(j); }
KORVA_EXPORT void ex_impressao_guia_transito_tamaru(J** j) { imprimirGuiaTamaru(j); }
KORVA_EXPORT void ex_impressao_guia_transito_tamaru_para(J** j) { imprimirGuiaTamaruPara(j); }
KORVA_EXPORT void ex_impressao_guia_transito_gorvanta(J** j) { imprimirGuiaGorvanta(j); }
KORVA_EXPORT void ex_impressao_guia_transito_halmir(J** j) { imprimirGuiaHalmir(j); }
KORVA_EXPORT void ex_impressao_guia_transito_mervatos(J** j) { imprimirGuiaMervatos(j); }
KORVA_EXPORT void ex_impressao_guia_transito_plen_via(J** j) { imprimirGuiaPlenvia(j); }
