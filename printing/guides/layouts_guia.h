#pragma once
// The transit-guide layouts: one procedure per plant's form, each taking the address of the variable that
// holds its window. They print into the job their caller opened and sized, and let every error pass to it.
#include <vector>

#include "printing/certificates/layouts_impressao.h"

class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;

void imprimirGuiaCaldrun(TF_CertificadoInspecao** janela);
void imprimirGuiaCaldrunNordelia(TF_CertificadoInspecao** janela);
void imprimirGuiaVelcaro(TF_CertificadoInspecao** janela);
void imprimirGuiaZarembo(TF_CertificadoInspecao** janela);
void imprimirGuiaWistrel(TF_CertificadoInspecao** janela);
void imprimirGuiaKestril(TF_CertificadoInspecao** janela);
void imprimirGuiaUmbrel(TF_CertificadoInspecao** janela);
void imprimirGuiaOrvane(TF_CertificadoInspecao** janela);
void imprimirGuiaOrvaneAmbrosa(TF_CertificadoInspecao** janela);
void imprimirGuiaOrvaneVelcaro(TF_CertificadoInspecao** janela);
void imprimirGuiaSelvor(TF_CertificadoInspecao** janela);
void imprimirGuiaSelvorNorte(TF_CertificadoInspecao** janela);
void imprimirGuiaDravik(TF_CertificadoInspecao** janela);
void imprimirGuiaAvulsoDravik(TF_CertificadoInspecaoAvulsa** janela);
void imprimirGuiaTamaru(TF_CertificadoInspecao** janela);
void imprimirGuiaTamaruPara(TF_CertificadoInspecao** janela);

// The guide rows of the layout table.
const std::vector<LayoutImpressao>& layoutsGuia();
