#pragma once
// The sanitary-certificate layouts: one procedure per plant's form, each taking the address of the variable
// that holds its window (the module's certificate window, or the stand-alone one). They print into the job
// their caller opened and sized, and let every error pass to it.
class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;

void imprimirCertificadoAvulsoDravik(TF_CertificadoInspecaoAvulsa** janela);
void imprimirCertificadoSelvor(TF_CertificadoInspecao** janela);
void imprimirCertificadoSelvorNorte(TF_CertificadoInspecao** janela);
void imprimirCertificadoDravik(TF_CertificadoInspecao** janela);
void imprimirCertificadoKestril(TF_CertificadoInspecao** janela);
void imprimirCertificadoOrvane(TF_CertificadoInspecao** janela);
void imprimirCertificadoOrvaneAmbrosa(TF_CertificadoInspecao** janela);
void imprimirCertificadoOrvaneTrelvik(TF_CertificadoInspecao** janela);
void imprimirCertificadoOrvaneVelcaro(TF_CertificadoInspecao** janela);
void imprimirCertificadoTamaru(TF_CertificadoInspecao** janela);
void imprimirCertificadoTamaruPara(TF_CertificadoInspecao** janela);
void imprimirCertificadoIrsolva(TF_CertificadoInspecao** janela);
void imprimirCertificadoJendara(TF_CertificadoInspecao** janela);
void imprimirCertificadoWistrel(TF_CertificadoInspecao** janela);
void imprimirCertificadoLurvento(TF_CertificadoInspecao** janela);
void imprimirCertificadoZarembo(TF_CertificadoInspecao** janela);
void imprimirCertificadoMervatos(TF_CertificadoInspecao** janela);
void imprimirCertificadoPlenvia(TF_CertificadoInspecao** janela);
