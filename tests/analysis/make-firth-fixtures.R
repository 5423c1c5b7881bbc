# Makes firth-fixtures.csv, the bias-reduced fits that test_firth_fit compares with: R's
# brglm2::brglmFit(type = "MPL_Jeffreys"), the likelihood penalised by Jeffreys' prior, for
# the logistic and the normal (probit) curve, converged far beyond brglm2's default.
# A development tool only (Debian: r-base-core, r-cran-brglm2); the tests read the CSV.
#
#     Rscript tests/analysis/make-firth-fixtures.R > tests/analysis/firth-fixtures.csv
suppressPackageStartupMessages(library(brglm2))

series <- seq(100, 200, by = 10)
data <- list(
  list(name = "typical", x = series, n = rep(10, 11), k = c(10, 10, 9, 9, 7, 5, 3, 2, 1, 0, 0)),
  list(name = "steep", x = series, n = rep(10, 11), k = c(10, 10, 10, 10, 9, 2, 0, 0, 0, 0, 0)),
  list(name = "complete separation", x = series, n = rep(1, 11), k = c(1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0)),
  list(name = "quasi-separation", x = series, n = rep(10, 11), k = c(10, 10, 10, 10, 10, 4, 0, 0, 0, 0, 0)),
  list(name = "separated and reversed", x = series, n = rep(10, 11), k = c(0, 0, 0, 0, 0, 0, 10, 10, 10, 10, 10)),
  list(name = "a step with strays", x = series, n = rep(10, 11), k = c(10, 9, 10, 10, 5, 0, 0, 0, 0, 1, 0)),
  list(name = "two levels separated", x = c(140, 150), n = c(3, 3), k = c(3, 0)),
  list(name = "uneven counts", x = c(95, 120, 121, 150, 180, 230), n = c(1, 4, 7, 20, 3, 2), k = c(1, 3, 6, 9, 0, 1)),
  list(name = "beetles", x = c(1.6907, 1.7242, 1.7552, 1.7842, 1.8113, 1.8369, 1.8610, 1.8839),
       n = c(59, 60, 62, 56, 63, 59, 62, 60), k = c(6, 13, 18, 28, 52, 53, 61, 60))
)

cat("name,link,x,n,k,intercept,slope\n")
for (d in data) {
  for (link in c("logit", "probit")) {
    fit <- glm(cbind(d$k, d$n - d$k) ~ d$x, family = binomial(link = link), method = "brglmFit",
               type = "MPL_Jeffreys", epsilon = 1e-10, maxit = 10000)
    stopifnot(fit$converged)
    b <- coef(fit)
    if (link == "logit") { # for the logistic, Jeffreys' penalty is the mean bias reduction
      mean <- glm(cbind(d$k, d$n - d$k) ~ d$x, family = binomial(link = link), method = "brglmFit",
                  type = "AS_mean", epsilon = 1e-10, maxit = 10000)
      stopifnot(isTRUE(all.equal(unname(coef(mean)), unname(b), tolerance = 1e-8)))
    }
    cat(sprintf("%s,%s,%s,%s,%s,%.17g,%.17g\n", d$name, link, paste(d$x, collapse = " "),
                paste(d$n, collapse = " "), paste(d$k, collapse = " "), b[1], b[2]))
  }
}
